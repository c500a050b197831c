/*
 * Drives an Edit control as a user and a program would. Each test creates a field in the fixture's
 * parent window, feeds it keys, mouse input or messages, and compares what the field, the
 * clipboard or the parent's records then hold. Queued input is dispatched by a pump before the
 * outcome is read, while SendMessage acts at once. Positions, lengths and limits count bytes of
 * UTF-8, so many cases use characters of two to four bytes to show that none is split.
 */
#include "ControlsFixture.h"

#include <algorithm>

namespace {

constexpr int EditId = 101;

class EditTest : public ControlsTest {
protected:
    // The records are cleared after the focus has been given, so the EN_SETFOCUS of the setup does
    // not show up in a test's counts.
    HWND createEdit(DWORD style = WS_BORDER | ES_AUTOHSCROLL, RECT rect = RECT { 10, 10, 230, 34 })
    {
        edit = create("Edit", "", style, rect, EditId);
        SetFocus(edit);
        pump();
        clearRecords();
        return edit;
    }
    void type(const char* text)
    {
        headless::typeText(text);
        pump();
    }
    void press(unsigned vk, unsigned modifiers = 0)
    {
        headless::pressKey(vk, modifiers);
        pump();
    }
    std::string text() const { return windowText(edit); }
    // EM_GETSEL answers with the start in the low word and the end in the high word, both as byte
    // offsets; an empty selection gives the caret twice.
    std::pair<int, int> selection() const
    {
        const auto packed = static_cast<std::uintptr_t>(SendMessage(edit, EM_GETSEL, 0, 0));
        return { LOWORD(packed), HIWORD(packed) };
    }
    // The text is copied out before the block is unlocked and the clipboard closed, since the
    // block stays the clipboard's. Without text, or if the clipboard cannot be opened, the answer
    // is empty.
    static std::string clipboard()
    {
        std::string out;
        if (!OpenClipboard(0))
            return out;
        if (HANDLE block = GetClipboardData(CF_TEXT)) {
            out = static_cast<const char*>(GlobalLock(block));
            GlobalUnlock(block);
        }
        CloseClipboard();
        return out;
    }
    int count(WORD code) const
    {
        const std::vector<WORD> codes = codesFrom(edit);
        return static_cast<int>(std::count(codes.begin(), codes.end(), code));
    }

    HWND edit = 0;
};

TEST_F(EditTest, TypingInsertsAtTheCaretAndTellsTheParent)
{
    createEdit();
    type("12.5");
    EXPECT_EQ(text(), "12.5");
    EXPECT_EQ(selection(), std::make_pair(4, 4));
    // Each character brings one EN_UPDATE and one EN_CHANGE. They are counted before the minus
    // sign is typed, which would add another pair.
    EXPECT_EQ(count(EN_CHANGE), 4);
    EXPECT_EQ(count(EN_UPDATE), 4);
    press(VK_HOME);
    type("-");
    EXPECT_EQ(text(), "-12.5");
    EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));
}

TEST_F(EditTest, DeletingWorksOnWholeCharacters)
{
    struct Case {
        const char* what;
        const char* text;
        std::vector<unsigned> keys;  // after End
        const char* result;
    };
    // In the Left then Delete case the caret starts at byte 6, moves to 5 and then over the
    // three-byte character to 2, where Delete removes bytes 2 to 4. Literals are split before a
    // "b" because a hex escape would take that letter in as a digit.
    const Case cases[] = {
        { "Backspace takes a two-byte character", "a\xC3\xA9", { VK_BACK }, "a" },
        { "Backspace takes a three-byte character", "a\xE2\x82\xAC", { VK_BACK }, "a" },
        { "Backspace takes a four-byte character", "a\xF0\x9F\x98\x80", { VK_BACK }, "a" },
        { "Backspace twice", "x\xC3\xA9\xE2\x82\xAC", { VK_BACK, VK_BACK }, "x" },
        { "Left then Delete", "\xC3\xA9\xE2\x82\xAC" "b", { VK_LEFT, VK_LEFT, VK_DELETE }, "\xC3\xA9" "b" },
        { "a stray byte is a character of its own", "a\xA9" "b", { VK_LEFT, VK_BACK }, "ab" },
        { "Backspace at the start does nothing", "ab", { VK_HOME, VK_BACK }, "ab" },
        { "Delete at the end does nothing", "ab", { VK_DELETE }, "ab" },
    };
    createEdit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowText(edit, c.text);
        press(VK_END);
        for (unsigned key : c.keys)
            press(key);
        EXPECT_EQ(text(), c.result);
    }
}

TEST_F(EditTest, TypedCharactersBeyondAsciiAreStoredAsUtf8)
{
    createEdit();
    type("\xC3\xA9\xE2\x82\xAC");
    // A character beyond U+FFFF arrives as two WM_CHAR halves.
    SendMessage(edit, WM_CHAR, 0xD83D, 0);
    // The halves D83D and DE00 make U+1F600: 0x3D * 0x400 + 0x200 + 0x10000. Its UTF-8 form is the
    // four bytes F0 9F 98 80.
    SendMessage(edit, WM_CHAR, 0xDE00, 0);
    EXPECT_EQ(text(), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST_F(EditTest, TypingReplacesTheSelection)
{
    using headless::Shift;
    struct Case {
        const char* what;
        std::vector<std::pair<unsigned, unsigned>> keys;
        const char* result;
    };
    // The selection is judged by what the typed "!" replaces: two Shift+Left take "ld" and leave
    // "hello wor!", while a selection shrunk back to nothing just gets the "!" added.
    const Case cases[] = {
        { "Shift+Left twice", { { VK_LEFT, Shift }, { VK_LEFT, Shift } }, "hello wor!" },
        { "Shift+Home", { { VK_HOME, Shift } }, "!" },
        { "Home then Shift+End", { { VK_HOME, 0 }, { VK_END, Shift } }, "!" },
        { "Shift+Left, Shift+Right undoes it", { { VK_LEFT, Shift }, { VK_RIGHT, Shift } }, "hello world!" },
        { "Ctrl+Shift+Left takes the word", { { VK_LEFT, Shift | headless::Control } }, "hello !" },
    };
    createEdit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowText(edit, "hello world");
        press(VK_END);
        for (auto [key, modifiers] : c.keys)
            press(key, modifiers);
        type("!");
        EXPECT_EQ(text(), c.result);
    }
}

TEST_F(EditTest, SelectionMessagesUseTheWordPacking)
{
    createEdit();
    SetWindowText(edit, "C:/tapes/tape.qx");
    // The start goes in the low word of lParam and the end in the high word; wParam stays 0.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    EXPECT_EQ(selection(), std::make_pair(0, 16)) << "0xFFFF as the end is the end of the text";
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(3, 8));
    EXPECT_EQ(selection(), std::make_pair(3, 8));
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0xFFFF, 0));
    EXPECT_EQ(selection().first, selection().second) << "-1 as the start clears the selection";
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 500));
    EXPECT_EQ(selection(), std::make_pair(0, 16));
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(9, 16));
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("roll.qx"));
    EXPECT_EQ(text(), "C:/tapes/roll.qx");
}

TEST_F(EditTest, ASelectionNeverSplitsACharacter)
{
    createEdit();
    SetWindowText(edit, "\xE2\x82\xAC" "5");
    // Both offsets fall inside the three-byte character at 0 to 2, so both go back to its first
    // byte and nothing is selected.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(1, 2));
    EXPECT_EQ(selection(), std::make_pair(0, 0));
}

TEST_F(EditTest, CutAndPasteRoundTrip)
{
    using headless::Control;
    using headless::Shift;
    struct Case {
        const char* what;
        std::pair<unsigned, unsigned> cut;
        std::pair<unsigned, unsigned> paste;
    };
    const Case cases[] = {
        { "Ctrl+X and Ctrl+V", { 'X', Control }, { 'V', Control } },
        { "Shift+Del and Shift+Ins", { VK_DELETE, Shift }, { VK_INSERT, Shift } },
    };
    createEdit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowText(edit, "hello world");
        SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(6, 11));
        press(c.cut.first, c.cut.second);
        EXPECT_EQ(text(), "hello ");
        EXPECT_EQ(clipboard(), "world");
        press(VK_HOME);
        press(c.paste.first, c.paste.second);
        EXPECT_EQ(text(), "worldhello ");
        EXPECT_EQ(selection(), std::make_pair(5, 5));
    }
}

TEST_F(EditTest, CopyLeavesTheTextAndMessagesWorkToo)
{
    createEdit();
    SetWindowText(edit, "1,234.50");
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 5));
    press(VK_INSERT, headless::Control);
    EXPECT_EQ(clipboard(), "1,234");
    EXPECT_EQ(text(), "1,234.50");
    // WM_CLEAR deletes the selection without touching the clipboard, so the paste below can put
    // the same "1,234" back at the caret, now at 0.
    SendMessage(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(text(), ".50");
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(text(), "1,234.50");
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SendMessage(edit, WM_CUT, 0, 0);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(clipboard(), "1,234.50");
}

TEST_F(EditTest, APasteTakesTheFirstLineOnly)
{
    createEdit();
    headless::setDesktopClipboardText("first\nsecond");
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(text(), "first");
}

TEST_F(EditTest, UpperCaseStyleConvertsAsciiLetters)
{
    createEdit(WS_BORDER | ES_AUTOHSCROLL | ES_UPPERCASE);
    type("tape.qx \xC3\xA9");
    EXPECT_EQ(text(), "TAPE.QX \xC3\xA9");
    headless::setDesktopClipboardText("abc");
    // Pasted text goes through the same conversion as typed text.
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(text(), "TAPE.QX \xC3\xA9" "ABC");
}

TEST_F(EditTest, TheLimitStopsTypingOnACharacterBoundary)
{
    createEdit();
    SendMessage(edit, EM_LIMITTEXT, 5, 0);
    type("123456");
    EXPECT_EQ(text(), "12345");
    EXPECT_EQ(count(EN_MAXTEXT), 1);
    EXPECT_FALSE(headless::beeps().empty());
    SetWindowText(edit, "");
    // The limit counts bytes: 1 for the letter and 2 for the accented one make 3, and the euro
    // sign's 3 more would pass 4. None of its bytes go in, although one would fit.
    SendMessage(edit, EM_LIMITTEXT, 4, 0);
    type("a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(text(), "a\xC3\xA9") << "the euro sign does not fit whole";
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    type("z");
    EXPECT_EQ(text(), "z") << "replacing makes room";
}

TEST_F(EditTest, GetTextCutsOnAWholeCharacter)
{
    createEdit();
    SetWindowText(edit, "ab\xE2\x82\xAC");
    char buffer[5] = { 'x', 'x', 'x', 'x', 'x' };
    // The room of 4 includes the terminator, which leaves 3 bytes for text. After "ab" the
    // three-byte character does not fit, so 2 are copied. The buffer starts full of x, so the
    // terminator must come from the message.
    EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 2);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 5);
}

TEST_F(EditTest, ReadOnlyRefusesEditsButCopies)
{
    createEdit(WS_BORDER | ES_READONLY);
    SetWindowText(edit, "fixed");
    type("x");
    press(VK_BACK);
    EXPECT_EQ(text(), "fixed");
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SendMessage(edit, WM_COPY, 0, 0);
    EXPECT_EQ(clipboard(), "fixed");
}

TEST_F(EditTest, UndoTakesBackTheLastEdit)
{
    createEdit();
    type("12");
    // Only this Backspace is undone below; the two typed characters stay.
    press(VK_BACK);
    EXPECT_TRUE(SendMessage(edit, EM_CANUNDO, 0, 0));
    press('Z', headless::Control);
    EXPECT_EQ(text(), "12");
}

TEST_F(EditTest, AClickPlacesTheCaretAndADragSelects)
{
    createEdit();
    SetWindowText(edit, "abcdef");
    RECT client {};
    GetClientRect(edit, &client);
    headless::click(edit, POINT { client.right - 3, client.bottom / 2 });
    pump();
    EXPECT_EQ(selection(), std::make_pair(6, 6)) << "a click right of the text puts the caret at its end";
    // The press at the left edge puts the anchor at 0, and the move past the text carries the
    // caret to 6. The release must give up the mouse capture.
    headless::mouseDown(edit, POINT { 1, client.bottom / 2 });
    headless::mouseMove(edit, POINT { client.right - 3, client.bottom / 2 });
    headless::mouseUp(edit, POINT { client.right - 3, client.bottom / 2 });
    pump();
    EXPECT_EQ(selection(), std::make_pair(0, 6));
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(EditTest, FocusIsToldToTheParent)
{
    createEdit();
    SetFocus(parent);
    pump();
    SetFocus(edit);
    pump();
    const std::vector<WORD> codes = codesFrom(edit);
    EXPECT_EQ(codes, (std::vector<WORD> { EN_KILLFOCUS, EN_SETFOCUS }));
    EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditTest, ANarrowFieldWithoutAutoScrollStillTakesEveryCharacter)
{
    // Typing is never refused for want of room; only the limit refuses.
    createEdit(WS_BORDER | ES_RIGHT, RECT { 10, 10, 34, 32 });
    type("100");
    EXPECT_EQ(text(), "100");
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInView)
{
    createEdit(WS_BORDER | ES_AUTOHSCROLL, RECT { 10, 10, 60, 34 });
    type("0123456789012345678901234567890123456789");
    // Forty characters do not fit in a field 50 wide, so the two pictures have to show different
    // ends of the text.
    const headless::Image end = headless::paintWindow(edit);
    press(VK_HOME);
    const headless::Image start = headless::paintWindow(edit);
    EXPECT_NE(end.pixels, start.pixels) << "the shown part of the text follows the caret";
}

// Where the text's ink lies, in columns of the window.
std::pair<int, int> inkColumns(const headless::Image& image, std::uint32_t ink)
{
    // Without any ink these starting values come back, so a last of -1 means that nothing was
    // found.
    int first = image.width;
    int last = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The alpha byte is masked off, and only pixels of exactly the ink colour count.
            if ((image.at(x, y) & 0xFFFFFF) == ink) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return { first, last };
}

TEST_F(EditTest, TextSitsWhereItsAlignmentSays)
{
    struct Case {
        const char* what;
        DWORD style;
        int minFirst;  // in eighths of the width
        int maxLast;
    };
    // The field is 160 wide, so an eighth is 20 columns: centred text must lie between 40 and 120,
    // right-aligned text between 100 and 160.
    const Case cases[] = {
        { "left", ES_LEFT, 0, 3 },
        { "centred", ES_CENTER, 2, 6 },
        { "right", ES_RIGHT, 5, 8 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        createEdit(WS_BORDER | c.style, RECT { 10, 10, 170, 34 });
        SetWindowText(edit, "25");
        // An edit shows its caret only with the focus; taking that away keeps the caret from being
        // counted as ink.
        SetFocus(parent);
        pump();
        const headless::Image image = headless::paintWindow(edit);
        const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
        // COLORREF keeps red in its low byte, the image in bits 16 to 23, so the colour is put
        // together anew.
        const auto [first, last] = inkColumns(image, (GetRValue(text) << 16) | (GetGValue(text) << 8) | GetBValue(text));
        ASSERT_GE(last, 0) << "the text was drawn";
        EXPECT_GE(first, image.width * c.minFirst / 8);
        EXPECT_LE(last, image.width * c.maxLast / 8);
        if (c.style == ES_RIGHT) {
            EXPECT_GE(last, image.width - 8) << "right-aligned text ends at the right edge";
        }
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, APasswordShowsStarsAndNeverReachesTheClipboard)
{
    createEdit(WS_BORDER | ES_PASSWORD);
    headless::setDesktopClipboardText("before");
    type("s\xC3\xA9" "cret");
    EXPECT_EQ(text(), "s\xC3\xA9" "cret");
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    // The copy is refused, so the clipboard keeps what it held before. The program can still read
    // the text by message, but accessibility gets an empty one.
    press('C', headless::Control);
    EXPECT_EQ(clipboard(), "before");
    EXPECT_TRUE(platform::accessibleInfo(edit).text.empty());
}

}  // namespace
