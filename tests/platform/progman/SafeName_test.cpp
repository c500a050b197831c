/*
 * Pins the file-name form safeFileName gives to display names: lower-case ASCII letters and
 * digits, one dash between runs, a repeatable name when none of those remain, and a bounded
 * length.
 */
#include "SafeName.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgmanSafeName, KeepsLettersAndDigitsAndJoinsTheRestWithOneDash)
{
    // The blank and the bytes of Ü form one run, so "Rechner Übung 2" gets a single dash before
    // "bung"; runs at either end leave no dash.
    const std::pair<const char*, const char*> cases[] = {
        { "Vesk's Applications", "vesk-s-applications" },
        { "Install Nubrik", "install-nubrik" },
        { "../../etc/passwd", "etc-passwd" },
        { "  .hidden", "hidden" },
        { "a_b.c/d\\e", "a-b-c-d-e" },
        { "Rechner Übung 2", "rechner-bung-2" },
        { "trailing!!", "trailing" },
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(safeFileName(name), safe) << name;
}

TEST(ProgmanSafeName, NamesWithoutLettersGetAStableHash)
{
    const std::string cyrillic = safeFileName("Калькулятор");
    EXPECT_EQ(cyrillic, safeFileName("Калькулятор"));
    EXPECT_NE(cyrillic, safeFileName("Программы"));
    EXPECT_NE(safeFileName(""), "");
    EXPECT_EQ(cyrillic.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
}

TEST(ProgmanSafeName, LongNamesAreCut)
{
    EXPECT_LE(safeFileName(std::string(500, 'a')).size(), 65u);
    EXPECT_LE(safeFileName(std::string(300, 'a') + std::string(300, ' ')).size(), 65u);
}

}  // namespace
