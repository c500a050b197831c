/*
 * Checks path joining and the framework's two text holders, a growing String and a TextBuffer of
 * fixed capacity, through plain calls that need no window.
 */
#include "framework/Framework.h"
#include "framework/Paths.h"
#include "framework/String.h"
#include "framework/TextBuffer.h"

#include <gtest/gtest.h>

TEST(Paths, JoinsWithOneSeparator)
{
    struct Case {
        const char* directory;
        const char* name;
        const char* joined;
    } cases[] = {
        { "/", "nubrik.ini", "/nubrik.ini" },
        { "/home/vesk/Nubrik", "nubrik.ini", "/home/vesk/Nubrik/nubrik.ini" },
        { "/home/vesk/Nubrik/", "nubrik.ini", "/home/vesk/Nubrik/nubrik.ini" },
        { "", "nubrik.ini", "nubrik.ini" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(joinPath(c.directory, c.name), c.joined) << c.directory;
}

TEST(String, AppendOnEmptyCopiesTheText)
{
    String s;
    EXPECT_EQ(s.text(), nullptr);
    EXPECT_EQ(s.size(), 0);
    s.append("abc");
    EXPECT_STREQ(s.text(), "abc");
    // The size counts the terminating null, so three letters give 4, while a String without text
    // has size 0 and a null pointer.
    EXPECT_EQ(s.size(), 4);
    s.append("de");
    EXPECT_STREQ(s.text(), "abcde");
    EXPECT_EQ(s.size(), 6);
}

TEST(String, AssignNullEmpties)
{
    String s("x");
    s.assign(nullptr);
    EXPECT_EQ(s.text(), nullptr);
    EXPECT_EQ(s.size(), 0);
}

TEST(TextBuffer, CutsLongTextToCapacityOnCharacterBoundary)
{
    TextBuffer buffer(4);
    // The text is 5 bytes and the capacity 4, not counting the null. Cutting at 4 would split é,
    // so the cut moves back to 3.
    buffer.assign("abc\xC3\xA9");  // "abcé": é needs two bytes
    EXPECT_STREQ(buffer.text(), "abc");
    buffer.assign("abcdefgh");
    EXPECT_STREQ(buffer.text(), "abcd");
}
