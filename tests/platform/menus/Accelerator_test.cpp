/*
 * Checks how a key message becomes a command, at two levels. The matching test hands a table, a
 * message and the held modifiers straight to matchAccelerator, with no window involved. The
 * fixture's tests go through TranslateAccelerator and a window whose procedure records WM_INITMENU
 * and WM_COMMAND in globals. Together they pin the order: match the key, announce the menu if it
 * holds the command, look at the item's state, then send the command or swallow the key.
 */
#include "menus/AcceleratorTable.h"
#include "TestMenu.h"
#include "support/LayerTest.h"

#include <functional>
#include <optional>

namespace {

using platform::KeyModifiers;

// The calculator's own table in shape: virtual keys with modifiers,
// control characters, and Alt letters as lower-case characters.
std::vector<AcceleratorEntry> calculatorKeys()
{
    // Entries without FVIRTKEY compare characters, not keys. Ctrl with a letter types the letter's
    // place in the alphabet, so 24 is Ctrl+X, 3 is Ctrl+C, 22 is Ctrl+V and 21 is Ctrl+U. Commands
    // 31, 32 and 33 appear twice, once for a virtual key and once for a character.
    return {
        { FVIRTKEY | FSHIFT, VK_DELETE, 31 },
        { FVIRTKEY | FCONTROL, VK_INSERT, 32 },
        { FVIRTKEY | FSHIFT, VK_INSERT, 33 },
        { FVIRTKEY | FCONTROL, VK_DELETE, 34 },
        { FVIRTKEY, VK_INSERT, 35 },
        { 0, 21, 364 },
        { FVIRTKEY | FALT, VK_INSERT, 362 },
        { FVIRTKEY, VK_DELETE, 365 },
        { 0, 24, 31 },
        { 0, 3, 32 },
        { 0, 22, 33 },
        { FALT, 's', 1001 },
        { FALT, 'c', 1002 },
        { FALT, 'h', 1009 },
    };
}

constexpr KeyModifiers none {};
// The members are shift, control and alt, in that order.
constexpr KeyModifiers shift { true, false, false };
constexpr KeyModifiers control { false, true, false };
constexpr KeyModifiers alt { false, false, true };
constexpr KeyModifiers controlShift { true, true, false };

TEST(AcceleratorMatch, KeysAndModifiersGiveTheirCommands)
{
    // The command is empty where the message must pass on untouched. Virtual-key entries want
    // exactly their modifiers, so Delete gives 365, 31 or 34 depending on what is held. Character
    // entries such as 21 carry no FCONTROL and still match with Control down, because the
    // character already tells that it was held.
    struct Case {
        UINT message;
        WPARAM key;
        KeyModifiers held;
        std::optional<WORD> command;
    } cases[] = {
        { WM_KEYDOWN, VK_DELETE, shift, 31 },
        { WM_KEYDOWN, VK_DELETE, none, 365 },
        { WM_KEYDOWN, VK_DELETE, control, 34 },
        { WM_KEYDOWN, VK_DELETE, controlShift, std::nullopt },  // exactly the entry's modifiers
        { WM_KEYDOWN, VK_INSERT, none, 35 },
        { WM_KEYDOWN, VK_INSERT, control, 32 },
        { WM_SYSKEYDOWN, VK_INSERT, alt, 362 },
        { WM_KEYUP, VK_INSERT, none, std::nullopt },
        { WM_CHAR, 21, control, 364 },
        { WM_CHAR, 24, control, 31 },
        { WM_CHAR, 3, control, 32 },
        { WM_CHAR, 22, control, 33 },
        { WM_KEYDOWN, 'U', control, std::nullopt },  // Ctrl+U is the character, not the key
        { WM_SYSCHAR, 's', alt, 1001 },
        { WM_SYSCHAR, 'h', alt, 1009 },
        { WM_SYSCHAR, 'S', alt, std::nullopt },      // lower-case letters only
        { WM_CHAR, 's', none, std::nullopt },        // Alt entries need WM_SYSCHAR
        { WM_SYSCHAR, 'f', alt, std::nullopt },      // left for the menu bar
        { WM_SYSKEYDOWN, 'S', alt, std::nullopt },
    };
    std::vector<AcceleratorEntry> table = calculatorKeys();
    for (const Case& c : cases) {
        std::optional<WORD> got = platform::matchAccelerator(table, c.message, c.key, c.held);
        EXPECT_EQ(got, c.command) << "message " << c.message << " key " << c.key;
    }
}

struct Command {
    WPARAM id;
    LPARAM lParam;
};
// A window procedure is a plain function without access to the fixture, so what it receives is
// kept in globals.
std::vector<Command> g_commands;
std::vector<WPARAM> g_initMenus;
// What the window does on WM_INITMENU; nothing unless a test says.
std::function<void(HWND)> g_onInitMenu;

LRESULT CALLBACK commandWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITMENU) {
        // Recorded before the hook runs, so the menu handle is noted whatever the hook does to the
        // menu. It travels in wParam.
        g_initMenus.push_back(wParam);
        if (g_onInitMenu)
            g_onInitMenu(hwnd);
        return 0;
    }
    if (message == WM_COMMAND) {
        g_commands.push_back({ wParam, lParam });
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class TranslateAcceleratorTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        // The globals outlive the fixture. Without this, commands counted by one test, or a hook
        // it set, would reach the next.
        g_commands.clear();
        g_initMenus.clear();
        g_onInitMenu = nullptr;
        // Both resources must be there before they are asked for by name: the menu when the window
        // of this class is created, the table at LoadAccelerators below.
        AddAcceleratorResource("TEST_KEYS", calculatorKeys());
        addTestMenu();
        WNDCLASS wc;
        wc.lpfnWndProc = commandWindowProc;
        wc.lpszClassName = "AcceleratorWindow";
        wc.lpszMenuName = "TEST_MENU";
        RegisterClass(&wc);
        window = CreateWindow("AcceleratorWindow", "Keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0,
                              nullptr);
        // A child that can be named as a message's target, to show that commands go to the window
        // passed to TranslateAccelerator instead.
        other = CreateWindow("Button", "x", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, window, 0, 0, nullptr);
        table = LoadAccelerators(0, "TEST_KEYS");
        ASSERT_NE(table, 0);
    }
    HWND window = 0;
    HWND other = 0;
    HACCEL table = 0;
};

TEST_F(TranslateAcceleratorTest, AMatchSendsTheCommandToTheGivenWindow)
{
    MSG msg;
    msg.hwnd = other;  // whatever window the key was meant for
    msg.message = WM_SYSCHAR;
    msg.wParam = 's';
    EXPECT_EQ(TranslateAccelerator(window, table, &msg), 1);
    ASSERT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(g_commands[0].id, 1001u);
    // A 1 in this word marks a command that came from an accelerator.
    EXPECT_EQ(HIWORD(g_commands[0].lParam), 1);
}

TEST_F(TranslateAcceleratorTest, NoMatchLeavesTheMessage)
{
    MSG msg;
    msg.hwnd = window;
    msg.message = WM_CHAR;
    msg.wParam = '5';
    EXPECT_EQ(TranslateAccelerator(window, table, &msg), 0);
    EXPECT_TRUE(g_commands.empty());
    // A handle that belongs to no table counts as no match and gives 0.
    EXPECT_EQ(TranslateAccelerator(window, 0x1234, &msg), 0);
}

TEST_F(TranslateAcceleratorTest, AGrayedMenuCommandIsSwallowed)
{
    // Cut (31) is grayed in the menu: Ctrl+X does what the menu would, nothing.
    MSG msg;
    msg.hwnd = window;
    msg.message = WM_CHAR;
    msg.wParam = 24;
    // The result is 1 although nothing was sent: the key is used up, and a message loop must not
    // go on to translate or dispatch it.
    EXPECT_EQ(TranslateAccelerator(window, table, &msg), 1);
    EXPECT_TRUE(g_commands.empty());
    EnableMenuItem(GetMenu(window), 31, MF_BYCOMMAND | MF_ENABLED);
    // The same message now gives the command, so the item's state alone made the difference.
    EXPECT_EQ(TranslateAccelerator(window, table, &msg), 1);
    ASSERT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(g_commands[0].id, 31u);
}

// The program hears WM_INITMENU before the item is checked, as when the
// menu opens, and may enable the item then: the key works at once.
TEST_F(TranslateAcceleratorTest, AMenuCommandSendsInitMenuBeforeTheItemIsChecked)
{
    // The item starts out grayed. If its state were read before WM_INITMENU was sent, this press
    // would be swallowed and no command recorded.
    g_onInitMenu = [](HWND hwnd) { EnableMenuItem(GetMenu(hwnd), 31, MF_BYCOMMAND | MF_ENABLED); };
    MSG msg;
    msg.hwnd = window;
    msg.message = WM_CHAR;
    msg.wParam = 24;  // Ctrl+X, Cut, grayed in the menu
    EXPECT_EQ(TranslateAccelerator(window, table, &msg), 1);
    ASSERT_EQ(g_initMenus.size(), 1u);
    EXPECT_EQ(g_initMenus[0], GetMenu(window));
    ASSERT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(g_commands[0].id, 31u);

    // And the other way: grayed during WM_INITMENU, the key does nothing.
    g_commands.clear();
    // The first hook left the item enabled, so a press without a command shows that the graying
    // done just now was seen.
    g_onInitMenu = [](HWND hwnd) { EnableMenuItem(GetMenu(hwnd), 31, MF_BYCOMMAND | MF_GRAYED); };
    EXPECT_EQ(TranslateAccelerator(window, table, &msg), 1);
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(TranslateAcceleratorTest, ACommandOutsideTheMenuSendsNoInitMenu)
{
    MSG msg;
    msg.hwnd = window;
    msg.message = WM_SYSCHAR;
    msg.wParam = 's';  // Alt+s, 1001, which the menu does not hold
    EXPECT_EQ(TranslateAccelerator(window, table, &msg), 1);
    // With no menu item to bring up to date or to find grayed, the command goes out directly.
    EXPECT_TRUE(g_initMenus.empty());
    ASSERT_EQ(g_commands.size(), 1u);
}

TEST_F(TranslateAcceleratorTest, TypedShiftDeleteIsCut)
{
    EnableMenuItem(GetMenu(window), 31, MF_BYCOMMAND | MF_ENABLED);
    headless::pressKey(VK_DELETE, headless::Shift);
    MSG msg;
    // The usual message loop, with the accelerator tried first; messages it takes are not
    // dispatched. The press and its releases bring several messages, and just one of them may give
    // a command.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
        if (!TranslateAccelerator(window, table, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    ASSERT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(g_commands[0].id, 31u);
}

TEST_F(TranslateAcceleratorTest, SameTableSameHandle)
{
    // Resource names match without regard to case, and loading a table again gives the handle
    // already handed out. An unknown name gives 0.
    EXPECT_EQ(LoadAccelerators(0, "test_keys"), table);
    EXPECT_EQ(LoadAccelerators(0, "NO_SUCH_KEYS"), 0);
}

}  // namespace
