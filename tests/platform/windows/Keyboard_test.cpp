/*
 * Checks the way from a key to a character, first in the translation function alone and then
 * through the message queue. The fixture's window holds the focus and logs what reaches it. Tests
 * queue key input, pump it, and compare the key, character and system command messages that come
 * out. Input waits in the queue until it is pumped, so what is done before the pump can still
 * change where it goes.
 */
#include "MessageLog.h"
#include "platform/Types.h"
#include "support/LayerTest.h"
#include "windows/KeyTranslation.h"

namespace {

using platform::characterForKey;
using platform::KeyAlt;
using platform::KeyControl;
using platform::KeyShift;

TEST(KeyTranslation, CharacterForEachKey)
{
    // Control turns a letter into its place in the alphabet, C into 3 and Z into 26, even when the
    // key brings no text; a digit gives nothing. Alt with a letter gives the lower-case letter,
    // again with or without text. An expected 0 means that the key types no character.
    struct Case {
        WPARAM vk;
        DWORD text;
        unsigned modifiers;
        WPARAM expected;
    } cases[] = {
        { '5', '5', 0, '5' },
        { 0xBB, '+', KeyShift, '+' },
        { VK_RETURN, '\r', 0, 13 },
        { VK_RETURN, 0, KeyControl, 10 },
        { VK_ESCAPE, 27, 0, 27 },
        { VK_TAB, '\t', 0, 9 },
        { VK_BACK, 8, 0, 8 },
        { 'C', 'c', KeyControl, 3 },
        { 'L', 0, KeyControl, 12 },
        { 'Z', 'z', KeyControl, 26 },
        { '1', '1', KeyControl, 0 },
        { VK_DECIMAL, ',', 0, '.' },  // a German layout's keypad types a comma
        { VK_DECIMAL, 0, 0, '.' },
        { VK_F1, 0, 0, 0 },
        { VK_LEFT, 0, 0, 0 },
        { 'S', 0, KeyAlt, 's' },
        { 'S', 's', KeyAlt, 's' },
        { 0, 0x00E9, 0, 0x00E9 },  // é from an input method
    };
    for (const Case& c : cases)
        EXPECT_EQ(characterForKey(c.vk, c.text, c.modifiers), c.expected) << "vk " << c.vk << " text " << c.text;
}

class KeyboardTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        MessageLog::registerClass();
        window = createTopLevel(0, 0, 200, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        headless::pumpMessages();
        MessageLog::instance().clear();
    }
    // Returns copies in the order logged, so the result stays usable after the log is cleared.
    std::vector<LoggedMessage> of(UINT message) const
    {
        std::vector<LoggedMessage> out;
        for (const LoggedMessage& m : MessageLog::instance().messages())
            if (m.message == message)
                out.push_back(m);
        return out;
    }
    HWND window = 0;
};

TEST_F(KeyboardTest, TypedTextArrivesAsCharactersAfterTheirKeyDowns)
{
    headless::typeText("5+3=\n");
    headless::pumpMessages();
    std::vector<WPARAM> chars;
    for (const LoggedMessage& m : of(WM_CHAR))
        chars.push_back(m.wParam);
    // The line feed in the typed text is the Return key, which arrives as a carriage return, 13.
    EXPECT_EQ(chars, (std::vector<WPARAM> { '5', '+', '3', '=', 13 }));
    EXPECT_EQ(of(WM_KEYDOWN).size(), 5u);
    EXPECT_EQ(of(WM_KEYUP).size(), 5u);
    std::vector<UINT> order = MessageLog::instance().numbersFor(window);
    // The character comes between the press and the release of its key, although both were queued
    // before translation.
    EXPECT_EQ(order[0], WM_KEYDOWN);
    EXPECT_EQ(order[1], WM_CHAR);
    EXPECT_EQ(order[2], WM_KEYUP);
}

// The key-down carries what the key types too (a program may read it
// before TranslateMessage), and there the keypad's decimal key is a point.
TEST_F(KeyboardTest, TheKeypadDecimalKeyTypesAPointOnAnyLayout)
{
    // The key may print a comma, a point or nothing, depending on the layout; the result must not
    // differ.
    for (const std::u32string& printed : { std::u32string(U","), std::u32string(U"."), std::u32string() }) {
        MessageLog::instance().clear();
        headless::keyDown(VK_DECIMAL, 0, printed);
        MSG msg;
        // Looks at the key-down without removing it, so that the pump below can still translate it
        // into the character.
        ASSERT_TRUE(PeekMessage(&msg, 0, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
        EXPECT_EQ(msg.keyText, DWORD('.'));
        headless::keyUp(VK_DECIMAL);
        headless::pumpMessages();
        std::vector<LoggedMessage> chars = of(WM_CHAR);
        ASSERT_EQ(chars.size(), 1u);
        EXPECT_EQ(chars[0].wParam, WPARAM('.'));
    }
}

TEST_F(KeyboardTest, AltKeysAreSystemKeysWithTheAltBit)
{
    headless::pressKey('D', headless::Alt, U"d");
    headless::pumpMessages();
    std::vector<LoggedMessage> down = of(WM_SYSKEYDOWN);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_TRUE(down[0].lParam & KF_ALTDOWN);
    std::vector<LoggedMessage> chars = of(WM_SYSCHAR);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, 'd');
    // A letter typed with Alt must not also arrive as ordinary text, or a menu shortcut would type
    // into the program.
    EXPECT_TRUE(of(WM_CHAR).empty());
    // With no menu the default processing asks for the menu loop with the letter.
    bool keyMenu = false;
    for (const LoggedMessage& m : of(WM_SYSCOMMAND))
        keyMenu = keyMenu || (m.wParam == SC_KEYMENU && m.lParam == 'd');
    EXPECT_TRUE(keyMenu);
}

TEST_F(KeyboardTest, LoneAltAndF10AskForTheMenuBar)
{
    struct Case {
        WPARAM vk;
        unsigned modifiers;
    } cases[] = { { VK_MENU, headless::Alt }, { VK_F10, 0 } };
    for (const Case& c : cases) {
        MessageLog::instance().clear();
        headless::pressKey(c.vk, c.modifiers);
        headless::pumpMessages();
        int keyMenus = 0;
        // A zero lParam means the bar as a whole, without a letter to look up. It must be asked
        // for exactly once, not on both press and release.
        for (const LoggedMessage& m : of(WM_SYSCOMMAND))
            keyMenus += m.wParam == SC_KEYMENU && m.lParam == 0;
        EXPECT_EQ(keyMenus, 1) << c.vk;
    }
    // Alt used with another key opens nothing when it is released.
    MessageLog::instance().clear();
    // The release of Alt alone would look the same as in the first case; the X pressed in between
    // is what cancels it.
    headless::keyDown(VK_MENU, headless::Alt);
    headless::pressKey('X', headless::Alt);
    headless::keyUp(VK_MENU);
    headless::pumpMessages();
    for (const LoggedMessage& m : of(WM_SYSCOMMAND))
        EXPECT_NE(m.lParam, 0);
}

TEST_F(KeyboardTest, KeysGoToTheFocusWindow)
{
    HWND child = createChild(window, 1, 0, 0, 10, 10);
    SetFocus(child);
    // Queued while the child has the focus but not pumped, so no window has received it yet.
    headless::typeText("a");
    SetFocus(window);
    headless::pumpMessages();
    // Input is routed when it is taken from the queue, so the later focus decides.
    EXPECT_FALSE(MessageLog::instance().received(child, WM_CHAR));
    EXPECT_TRUE(MessageLog::instance().received(window, WM_CHAR));
}

TEST_F(KeyboardTest, PostedKeyDownIsTranslatedToo)
{
    // Posted by the program, this key-down brings no text with it, so the 13 has to come from the
    // key code alone.
    PostMessage(window, WM_KEYDOWN, VK_RETURN, 0);
    headless::pumpMessages();
    std::vector<LoggedMessage> chars = of(WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, 13);
}

}  // namespace
