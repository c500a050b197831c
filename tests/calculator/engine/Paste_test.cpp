/*
 * Hands numbers and operator texts to the engine's pasteItem() and checks what the command makes
 * of them. The two recording commands write tape lines and leave the entry at 0, while
 * CMD_USE_PASTE calculates, so its tests look at the entry instead. Items of one Use Paste row
 * share an engine, because an operator left pending by one item is completed by the next.
 */
#include "EngineFixture.h"

#include "common/CommandIds.h"

namespace {

using PasteTest = EngineTest;

struct PasteCase {
    int line;
    WORD syntax;
    WORD command;
    double value;
    const char* opText;  // null: no operator after the number
    // The whole tape expected afterwards, in order; empty when the command records nothing.
    std::vector<std::string> tape;
};

// Paste and Paste Only Numbers record each number with its operator.
TEST_F(PasteTest, PasteRecordsLines)
{
    // The syntax decides how much of the operator text is kept: "+%" is one operator on the adding
    // machine but only + in the calculator. A null or empty text becomes =, or + on the adding
    // machine. RPN keeps the E of "+E" for Paste and drops it for Paste Only Numbers.
    const PasteCase rows[] = {
        { __LINE__, CMD_SYNTAX_CALCULATOR, CMD_PASTE, 5, "+3", { "5 +" } },
        { __LINE__, CMD_SYNTAX_CALCULATOR, CMD_PASTE, 5, nullptr, { "5 =" } },
        { __LINE__, CMD_SYNTAX_CALCULATOR, CMD_PASTE, 5, "", { "5 =" } },
        { __LINE__, CMD_SYNTAX_CALCULATOR, CMD_PASTE, 0, "\n", { "~" } },
        { __LINE__, CMD_SYNTAX_CALCULATOR, CMD_PASTE, 7, "#", { "7 #" } },
        { __LINE__, CMD_SYNTAX_CALCULATOR, CMD_PASTE, 9, "T", { "9 T" } },
        { __LINE__, CMD_SYNTAX_CALCULATOR, CMD_PASTE, 100, "+%", { "100 +" } },
        { __LINE__, CMD_SYNTAX_CALCULATOR, CMD_PASTE_NUMBERS, 5, "x", { "5 x" } },
        { __LINE__, CMD_SYNTAX_NUBRIK, CMD_PASTE, 100, "+%", { "100 +%" } },
        { __LINE__, CMD_SYNTAX_NUBRIK, CMD_PASTE, 100, "-%\n", { "100 -%" } },
        { __LINE__, CMD_SYNTAX_NUBRIK, CMD_PASTE_NUMBERS, 100, "+%", { "100 +%" } },
        { __LINE__, CMD_SYNTAX_NUBRIK, CMD_PASTE, 100, "x%", { "100 x" } },
        { __LINE__, CMD_SYNTAX_NUBRIK, CMD_PASTE, 5, nullptr, { "5 +" } },
        { __LINE__, CMD_SYNTAX_RPN, CMD_PASTE, 2, "+E", { "2 +E" } },
        { __LINE__, CMD_SYNTAX_RPN, CMD_PASTE_NUMBERS, 2, "+E", { "2 +" } },
        { __LINE__, CMD_SYNTAX_RPN, CMD_PASTE, 2, nullptr, { "2 =" } },
        // Any other command records nothing.
        { __LINE__, CMD_SYNTAX_CALCULATOR, CMD_COPY, 5, "+", {} },
    };
    for (const PasteCase& row : rows) {
        testing::ScopedTrace trace(__FILE__, row.line, row.opText ? row.opText : "(none)");
        useSyntax(row.syntax);
        // The whole tape is compared below, so lines and the after-total state of the previous row
        // must not carry over.
        parts->tape.removeAllEntries();
        parts->tape.afterTotal = false;
        // True also for the row whose command records nothing: an ignored command does not count
        // as a failure.
        EXPECT_TRUE(engine->pasteItem(row.command, row.value, row.opText));
        EXPECT_EQ(tapeLines(), row.tape);
        // Recording computes nothing.
        EXPECT_EQ(entry(), "0");
    }
}

struct UsePasteItem {
    double value;
    const char* opText;
};

struct UsePasteCase {
    int line;
    WORD syntax;
    std::vector<UsePasteItem> items;
    const char* entry;
};

// Use Paste replays each number with its operator as if keyed.
TEST_F(PasteTest, UsePasteCalculates)
{
    // In the +% row, 200 x 5 % gives 10 and +% adds that to 200. The 210 pasted with it is the
    // recorded result, not a further operand, so the entry ends at 210 and not 420.
    const UsePasteCase rows[] = {
        { __LINE__, CMD_SYNTAX_CALCULATOR, { { 5, "+" }, { 3, "=" } }, "8" },
        { __LINE__, CMD_SYNTAX_CALCULATOR, { { 5, "+" }, { 3, nullptr } }, "8" },
        { __LINE__, CMD_SYNTAX_NUBRIK, { { 5, nullptr }, { 3, nullptr }, { 8, "T" } }, "8" },
        { __LINE__, CMD_SYNTAX_NUBRIK, { { 200, "x" }, { 5, "%" }, { 10, "T" }, { 210, "+%" } }, "210" },
        { __LINE__, CMD_SYNTAX_RPN, { { 2, "E" }, { 3, "+" } }, "5" },
        { __LINE__, CMD_SYNTAX_RPN, { { 2, nullptr }, { 3, "x" } }, "6" },
        // A copied "2 -E" line keys - on the stack again: 2 - (3 - 4).
        { __LINE__, CMD_SYNTAX_RPN, { { 2, "E" }, { 3, "E" }, { 4, "-" }, { 2, "-E" } }, "3" },
    };
    for (const UsePasteCase& row : rows) {
        testing::ScopedTrace trace(__FILE__, row.line, "");
        useSyntax(row.syntax);
        for (const UsePasteItem& item : row.items)
            EXPECT_TRUE(engine->pasteItem(CMD_USE_PASTE, item.value, item.opText));
        EXPECT_EQ(entry(), row.entry);
    }
}

TEST_F(PasteTest, UsePasteReportsAFailedItem)
{
    // Leaves 5 / pending, so that the 0 of the next item becomes the divisor.
    EXPECT_TRUE(engine->pasteItem(CMD_USE_PASTE, 5, "/"));
    // Announced before the failing item, since the division by zero reports itself in a message
    // box.
    expectBoxes(1);
    EXPECT_FALSE(engine->pasteItem(CMD_USE_PASTE, 0, "="));
    EXPECT_EQ(entry(), "0");
}

}  // namespace
