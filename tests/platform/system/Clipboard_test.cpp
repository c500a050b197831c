// The clipboard and its bridge to the (headless) desktop clipboard.
#include "platform/Api.h"
#include "support/LayerTest.h"
#include "system/Clipboard.h"

#include <cstring>

namespace {

class ClipboardTest : public LayerTest {
protected:
    static HGLOBAL block(const std::string& text)
    {
        // One byte more than the text, for the NUL; get reads the block back as a C string and
        // needs it.
        HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
        char* data = static_cast<char*>(GlobalLock(handle));
        std::memcpy(data, text.c_str(), text.size() + 1);
        GlobalUnlock(handle);
        return handle;
    }
    static void put(UINT format, const std::string& text)
    {
        // A fatal assertion can only be used in a function returning void. That is why get reports
        // a clipboard it cannot open through its return text instead.
        ASSERT_TRUE(OpenClipboard(1));
        EmptyClipboard();
        // As in the Windows API, the handle belongs to the clipboard from here on, so it is not
        // freed.
        SetClipboardData(format, block(text));
        CloseClipboard();
    }
    static std::string get(UINT format)
    {
        if (!OpenClipboard(1))
            return "<not open>";
        HANDLE data = GetClipboardData(format);
        // The text is copied while the block is locked and the clipboard still open; the handle is
        // the clipboard's and must not be used after closing.
        std::string text = data ? static_cast<const char*>(GlobalLock(data)) : "<none>";
        if (data)
            GlobalUnlock(data);
        CloseClipboard();
        return text;
    }
};

TEST_F(ClipboardTest, TextGoesToTheDesktopWithLineFeeds)
{
    put(CF_TEXT, "5.00\t +\r\n\r\n3.00\t +\r\n");
    EXPECT_EQ(headless::desktopClipboard("text/plain;charset=utf-8"), "5.00\t +\n\n3.00\t +\n");
    EXPECT_EQ(headless::desktopClipboard("text/plain"), "5.00\t +\n\n3.00\t +\n");
    EXPECT_EQ(get(CF_TEXT), "5.00\t +\r\n\r\n3.00\t +\r\n");
}

TEST_F(ClipboardTest, RichTextGoesOutUnderBothRtfTypes)
{
    const UINT rtf = RegisterClipboardFormat("Rich Text Format");
    // Opened by hand because put empties the clipboard each time, and a second put would drop the
    // first format.
    ASSERT_TRUE(OpenClipboard(1));
    EmptyClipboard();
    SetClipboardData(rtf, block("{\\rtf1\\ansi \\tab 5\\par }"));
    SetClipboardData(CF_TEXT, block("5"));
    CloseClipboard();
    EXPECT_EQ(headless::desktopClipboard("text/rtf"), "{\\rtf1\\ansi \\tab 5\\par }");
    EXPECT_EQ(headless::desktopClipboard("application/rtf"), "{\\rtf1\\ansi \\tab 5\\par }");
    EXPECT_EQ(headless::desktopClipboard("text/plain"), "5");
}

TEST_F(ClipboardTest, RegisteredFormatsAreNamedWithoutRegardToCase)
{
    const UINT rtf = RegisterClipboardFormat("Rich Text Format");
    // Registered formats take numbers from 0xC000 up, apart from the predefined ones such as
    // CF_TEXT.
    EXPECT_GE(rtf, 0xC000);
    EXPECT_EQ(RegisterClipboardFormat("rich text format"), rtf);
    EXPECT_NE(RegisterClipboardFormat("Other"), rtf);
    EXPECT_EQ(RegisterClipboardFormat(""), 0);
}

TEST_F(ClipboardTest, AnotherProgramsTextReadsWithCrLf)
{
    // The program's own text is there first, so the read below shows that newer text from the
    // desktop replaces it. The input mixes both line ends, and the CR LF it already has must not
    // become CR CR LF.
    put(CF_TEXT, "mine");
    headless::setDesktopClipboardText("12\n7\r\n");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(get(CF_TEXT), "12\r\n7\r\n");
}

TEST_F(ClipboardTest, NothingAvailableWhenTheDesktopClipboardIsEmpty)
{
    headless::clearDesktopClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(get(CF_TEXT), "<none>");
}

TEST_F(ClipboardTest, OnlyOneOpenerAndNoWritesWhileClosed)
{
    ASSERT_TRUE(OpenClipboard(1));
    EXPECT_FALSE(OpenClipboard(2));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_FALSE(EmptyClipboard());
    // With the clipboard closed, both setting and getting return 0, the value for failure.
    EXPECT_EQ(SetClipboardData(CF_TEXT, block("x")), 0);
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0);
}

TEST_F(ClipboardTest, HugeTextCrossesTheBoundaryWhole)
{
    std::string lines;
    lines.reserve(32 << 20);
    // Each line is 14 bytes, so the loop stops after 2,246,949 lines, just past 30 MiB. Every line
    // gains one CR when read, which is the size / 14 added below.
    while (lines.size() < (30u << 20))
        lines += "1234567.89\t +\n";
    headless::setDesktopClipboardText(lines);
    const std::string read = get(CF_TEXT);
    EXPECT_EQ(read.size(), lines.size() + lines.size() / 14);
    EXPECT_EQ(read.substr(0, 15), "1234567.89\t +\r\n");
}

TEST(ClipboardLineEnds, ConvertAtTheBoundaryOnly)
{
    using platform::Clipboard;
    // Only the pair CR LF is turned into LF; a CR standing alone is text and stays.
    EXPECT_EQ(Clipboard::toDesktopText("a\r\nb\rc\n"), "a\nb\rc\n");
    EXPECT_EQ(Clipboard::fromDesktopText("a\nb\r\nc"), "a\r\nb\r\nc");
    EXPECT_EQ(Clipboard::fromDesktopText("\n\n"), "\r\n\r\n");
    EXPECT_EQ(Clipboard::toDesktopText(Clipboard::fromDesktopText("x\ny\n")), "x\ny\n");
}

}  // namespace
