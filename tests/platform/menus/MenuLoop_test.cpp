/*
 * Drives the menu's modal loop with posted messages, simulated keys and mouse clicks, and checks
 * which commands and notifications reach the owning window. A window procedure appends the
 * messages of interest to a global list, and the fixture reads chosen item ids back out of it.
 * Input is queued first and then pumped. When it runs out with a menu still open, an idle handler
 * notes the state and cancels the loop, so a test cannot hang there. Tests that must act while the
 * menu is open install their own idle handler in place of the fixture's.
 */
#include "TestMenu.h"
#include "menus/WindowMenus.h"
#include "support/LayerTest.h"

#include <string>
#include <vector>

namespace {

struct Received {
    UINT message;
    // Holds the item id for WM_COMMAND, the character for WM_CHAR, and the menu handle for the two
    // init messages.
    WPARAM wParam;
    LPARAM lParam;
};
// Global because a window procedure has no access to the fixture. Each SetUp empties it, and tests
// that run several rounds clear it between them, since commands() reads the whole list.
std::vector<Received> g_received;

// Records only the messages the tests ask about. The rest, WM_SYSCOMMAND and WM_SYSCHAR among
// them, must go on to DefWindowProc, because that is how the posted menu key starts the loop.
LRESULT CALLBACK menuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_CHAR:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
        g_received.push_back({ message, wParam, lParam });
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

struct Post {
    UINT message;
    WPARAM wParam;
};
Post ch(char c) { return { WM_CHAR, static_cast<WPARAM>(c) }; }
Post key(WPARAM vk) { return { WM_KEYDOWN, vk }; }

class MenuLoop : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        g_received.clear();
        // The menu resource has to be registered before CreateWindow, as the class names it as its
        // menu and the window gets its bar from there.
        addTestMenu();
        WNDCLASS wc;
        wc.lpfnWndProc = menuWindowProc;
        wc.lpszClassName = "MenuLoopWindow";
        wc.lpszMenuName = "TEST_MENU";
        RegisterClass(&wc);
        window = CreateWindow("MenuLoopWindow", "Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 320, 240, 0, 0, 0,
                              nullptr);
        ASSERT_NE(window, 0);
        ASSERT_NE(GetMenu(window), 0);
        SetActiveWindow(window);
        // Returns true only when it had an open menu to close. The popup's visibility is sampled
        // before the cancel, because cancelling takes the popup away.
        headless::setIdleHandler([this]() {
            // Input ran out with the menu still open: note it and close it.
            if (!platform::menuLoopActive())
                return false;
            leftOpen = true;
            popupShownWhenIdle = popupShown();
            platform::cancelMenuLoop();
            return true;
        });
    }

    static bool popupShown()
    {
        HWND popup = FindWindow(platform::MENU_POPUP_CLASS, nullptr);
        return popup && IsWindowVisible(popup);
    }

    // Posts the menu keystrokes as the installer's demonstration does.
    void postMenuKeys(const std::vector<Post>& posts)
    {
        // With a zero lParam the menu key only enters the bar and highlights its first item. The
        // posts that follow are queued behind it, so the menu loop takes them as its own input.
        PostMessage(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
        for (const Post& p : posts)
            PostMessage(window, p.message, p.wParam, 0);
        headless::pumpMessages();
    }

    // Item ids in the order they were chosen since the list was last cleared. A command from a
    // menu carries a zero lParam, which is checked for every one.
    std::vector<WPARAM> commands() const
    {
        std::vector<WPARAM> ids;
        for (const Received& r : g_received)
            if (r.message == WM_COMMAND) {
                EXPECT_EQ(r.lParam, 0);
                ids.push_back(r.wParam);
            }
        return ids;
    }

    HWND window = 0;
    // Set by the fixture's idle handler when input ended with the menu still open. It stays false
    // if the keys closed the menu themselves or if a test replaced the handler.
    bool leftOpen = false;
    bool popupShownWhenIdle = false;
};

// Each case relies on the layout in addTestMenu. In "Right opens a nested pop-up", Edit opens on
// Paste (33), since Cut and Copy are grayed. The first Up passes both and wraps to Select All, the
// second passes the separator to Special, Right opens it and Enter picks its first item, 364. In
// "Left closes a nested pop-up", Enter on Syntax merely opens that pop-up, so no command arrives
// and the idle handler closes the menu.
TEST_F(MenuLoop, PostedKeystrokesChooseItems)
{
    struct Case {
        const char* what;
        std::vector<Post> keys;
        std::vector<WPARAM> chosen;
    } cases[] = {
        { "File, Exit", { ch('f'), ch('x') }, { 19 } },
        { "upper-case mnemonics too", { ch('F'), ch('X') }, { 19 } },
        { "Components, Up wraps to the last item", { ch('c'), ch('c'), key(VK_UP), key(VK_RETURN) }, { 217 } },
        { "Edit opens on its first enabled item", { ch('e'), key(VK_RETURN) }, { 33 } },
        { "Down skips grayed items and separators", { ch('e'), key(VK_DOWN), key(VK_RETURN) }, { 35 } },
        { "Right moves to the next pop-up", { ch('f'), key(VK_RIGHT), key(VK_RETURN) }, { 33 } },
        { "Left wraps to the last pop-up", { ch('f'), key(VK_LEFT), key(VK_RETURN) }, { 92 } },
        { "Down on the bar opens the pop-up", { key(VK_DOWN), key(VK_RETURN) }, { 11 } },
        { "Right opens a nested pop-up", { ch('e'), key(VK_UP), key(VK_UP), key(VK_RIGHT), key(VK_RETURN) }, { 364 } },
        { "nested pop-up by mnemonic", { ch('c'), ch('y'), ch('r') }, { 263 } },
        { "a grayed item does nothing", { ch('e'), ch('t'), key(VK_ESCAPE), key(VK_ESCAPE) }, {} },
        { "Esc closes one level, then the menu", { ch('f'), key(VK_ESCAPE), key(VK_ESCAPE) }, {} },
        { "Esc as a character", { ch('f'), ch(27), ch(27) }, {} },
        { "Left closes a nested pop-up", { ch('c'), ch('c'), key(VK_LEFT), key(VK_DOWN), key(VK_RETURN) }, {} },
        { "End selects the last item", { ch('f'), key(VK_END), key(VK_RETURN) }, { 19 } },
        { "Home the first enabled one", { ch('e'), key(VK_END), key(VK_HOME), key(VK_RETURN) }, { 33 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_received.clear();
        // The fixture lives through all cases, so what the previous case left behind is reset here
        // and in the line above.
        leftOpen = false;
        postMenuKeys(c.keys);
        EXPECT_EQ(commands(), c.chosen);
        EXPECT_FALSE(platform::menuLoopActive());
    }
}

TEST_F(MenuLoop, LeftOnANestedPopupKeepsItsParentOpen)
{
    // Configure > Components, Left back to Configure, Down to Syntax, Right into it.
    postMenuKeys({ ch('c'), ch('c'), key(VK_LEFT), key(VK_DOWN), key(VK_RIGHT), key(VK_RETURN) });
    // Right opens Syntax on its first item, Calculator, which is 261. Had Left closed Configure
    // too, Down and Right would not have started from Components.
    EXPECT_EQ(commands(), std::vector<WPARAM> { 261 });
}

// The first Esc closes the File pop-up and the second leaves the bar, so '7' is no longer menu
// input and arrives as a plain WM_CHAR. leftOpen staying false shows that the keys, not the idle
// handler, ended the loop.
TEST_F(MenuLoop, KeysAfterTheMenuClosedReachTheWindow)
{
    postMenuKeys({ ch('f'), key(VK_ESCAPE), key(VK_ESCAPE), ch('7') });
    ASSERT_FALSE(g_received.empty());
    EXPECT_EQ(g_received.back().message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(g_received.back().wParam, '7');
    EXPECT_FALSE(leftOpen);
}

TEST_F(MenuLoop, InitMessagesComeBeforeThePopupsShow)
{
    // Three Escs for three levels: Components, Configure and the bar.
    postMenuKeys({ ch('c'), ch('c'), key(VK_ESCAPE), key(VK_ESCAPE), key(VK_ESCAPE) });
    HMENU bar = GetMenu(window);
    HMENU configure = GetSubMenu(bar, 2);
    std::vector<std::pair<UINT, WPARAM>> inits;
    for (const Received& r : g_received)
        if (r.message == WM_INITMENU || r.message == WM_INITMENUPOPUP)
            inits.push_back({ r.message, r.wParam });
    // One WM_INITMENU for the bar, then one WM_INITMENUPOPUP for each pop-up from the outside in.
    // File gets none, because 'c' goes straight from the highlighted bar to Configure.
    std::vector<std::pair<UINT, WPARAM>> expected = {
        { WM_INITMENU, bar },
        { WM_INITMENUPOPUP, configure },
        { WM_INITMENUPOPUP, GetSubMenu(configure, 0) },
    };
    EXPECT_EQ(inits, expected);
}

TEST_F(MenuLoop, BarHighlightWaitsForMoreKeys)
{
    postMenuKeys({});
    EXPECT_TRUE(leftOpen);
    EXPECT_FALSE(popupShownWhenIdle);  // key 0 only highlights the bar
    EXPECT_TRUE(commands().empty());
}

TEST_F(MenuLoop, OpenPopupIsAWindowOfItsOwn)
{
    postMenuKeys({ ch('f') });
    EXPECT_TRUE(leftOpen);
    EXPECT_TRUE(popupShownWhenIdle);
    EXPECT_EQ(FindWindow(platform::MENU_POPUP_CLASS, nullptr), 0);  // gone with the loop
}

TEST_F(MenuLoop, ActivatingAnotherWindowClosesTheMenu)
{
    // The second window shares the class, so its messages land in the same list. Creating it may
    // move the activation, hence the SetActiveWindow that follows.
    HWND other = CreateWindow("MenuLoopWindow", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 50, 200, 100, 0, 0, 0,
                              nullptr);
    SetActiveWindow(window);
    bool activated = false;
    // Unlike the fixture's handler, this one never cancels the loop. If the activation change did
    // not close the menu, it would still be active at the check below.
    headless::setIdleHandler([&]() {
        if (!platform::menuLoopActive() || activated)
            return false;
        activated = true;
        SetActiveWindow(other);
        return true;
    });
    postMenuKeys({ ch('f') });
    EXPECT_TRUE(activated);
    EXPECT_FALSE(platform::menuLoopActive());
    EXPECT_TRUE(commands().empty());
}

// No SC_KEYMENU is posted here: the window procedure passes WM_SYSCHAR to DefWindowProc, which
// opens File, and 'o' then picks Open, 12.
TEST_F(MenuLoop, AltLetterOpensThePopupThroughTheSystemCharacter)
{
    PostMessage(window, WM_SYSCHAR, 'f', 0);
    PostMessage(window, WM_CHAR, 'o', 0);
    headless::pumpMessages();
    EXPECT_EQ(commands(), std::vector<WPARAM> { 12 });
}

// 'x' would choose Exit (19) if File were still open. After Alt it has to reach the window as an
// ordinary character instead.
TEST_F(MenuLoop, AltPressedInsideTheMenuLeavesIt)
{
    PostMessage(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
    PostMessage(window, WM_CHAR, 'f', 0);
    PostMessage(window, WM_SYSKEYDOWN, VK_MENU, 0);
    PostMessage(window, WM_SYSKEYUP, VK_MENU, 0);
    PostMessage(window, WM_CHAR, 'x', 0);
    headless::pumpMessages();
    EXPECT_TRUE(commands().empty());
    ASSERT_FALSE(g_received.empty());
    EXPECT_EQ(g_received.back().message, static_cast<UINT>(WM_CHAR));
}

// Same path as the posted Edit, Down, Enter case: Edit opens on Paste, and Down passes the grayed
// Delete and the separator to New Line, 35.
TEST_F(MenuLoop, TypedKeysSteerTheMenuAsPostedOnesDo)
{
    headless::pressKey(VK_F10);
    headless::pressKey('E', 0, U"e");
    headless::pressKey(VK_DOWN);
    headless::pressKey(VK_RETURN);
    headless::pumpMessages();
    EXPECT_EQ(commands(), std::vector<WPARAM> { 35 });
}

// With no bar to enter, the menu key must not start a loop, or 'f' would be swallowed instead of
// reaching the window.
TEST_F(MenuLoop, WindowWithoutMenuIgnoresTheMenuKey)
{
    SetMenu(window, 0);
    PostMessage(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
    PostMessage(window, WM_CHAR, 'f', 0);
    headless::pumpMessages();
    EXPECT_FALSE(leftOpen);
    ASSERT_FALSE(g_received.empty());
    EXPECT_EQ(g_received.back().message, static_cast<UINT>(WM_CHAR));
}

TEST_F(MenuLoop, ClickOnTheBarOpensAndAClickOnAnItemChooses)
{
    // The bar lies above the client area: its items start at the window's left edge.
    int barMiddle = -GetSystemMetrics(SM_CYMENU) / 2;
    bool clicked = false;
    headless::setIdleHandler([&]() {
        HWND popup = FindWindow(platform::MENU_POPUP_CLASS, nullptr);
        if (!popup || clicked)
            return false;
        clicked = true;
        // The second row of the File pop-up is Open.
        int row = GetSystemMetrics(SM_CYMENU);
        // Skips the 3 pixels above the first row, then one whole row, then half of the next. With
        // rows 20 high, y is 33.
        headless::click(popup, { 20, 3 + row + row / 2 });
        return true;
    });
    headless::click(window, { 10, barMiddle });
    headless::pumpMessages();
    EXPECT_TRUE(clicked);
    EXPECT_EQ(commands(), std::vector<WPARAM> { 12 });
}

}  // namespace

namespace {

TEST_F(MenuLoop, PointingAtAnotherBarItemMovesTheOpenMenu)
{
    int barMiddle = -GetSystemMetrics(SM_CYMENU) / 2;
    int step = 0;
    // Each call while the menu is open is one step: move to Edit, click Paste, and from the third
    // on cancel. The cancel is only a way out if the click chose nothing; normally the loop has
    // ended and the handler returns false.
    headless::setIdleHandler([&]() {
        if (!platform::menuLoopActive())
            return false;
        ++step;
        if (step == 1) {
            // Over "Edit", the second bar item (File is 4 letters and its padding wide).
            headless::mouseMove(window, { 60, barMiddle });
            return true;
        }
        if (step == 2) {
            HWND popup = FindWindow(platform::MENU_POPUP_CLASS, nullptr);
            int row = GetSystemMetrics(SM_CYMENU);
            headless::click(popup, { 20, 3 + 2 * row + row / 2 });  // Paste, the third row of Edit
            return true;
        }
        platform::cancelMenuLoop();
        return true;
    });
    headless::click(window, { 10, barMiddle });
    headless::pumpMessages();
    EXPECT_EQ(commands(), std::vector<WPARAM> { 33 });
    // The mouse capture must not outlive the menu.
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(MenuLoop, AClickOutsideClosesTheMenuAndGoesNoFurther)
{
    bool clicked = false;
    headless::setIdleHandler([&]() {
        if (!platform::menuLoopActive() || clicked)
            return false;
        clicked = true;
        // A point in the client area, away from the pop-up opened at the left edge.
        headless::click(window, { 200, 100 });
        return true;
    });
    postMenuKeys({ ch('f') });
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(platform::menuLoopActive());
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(GetActiveWindow(), window);
}

}  // namespace

namespace {

// The pop-up opens on New, so the three 'n' keys go to Number, New and Number again, and Enter
// chooses 503. A shared letter only moves the selection and never chooses by itself.
TEST_F(MenuLoop, ASharedMnemonicMovesBetweenItsItemsUntilEnter)
{
    // "&New" and "&Number" share the letter in a menu made for this test.
    HMENU bar = CreateMenu();
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 501, "&New");
    AppendMenu(popup, MF_STRING, 502, "&Open");
    AppendMenu(popup, MF_STRING, 503, "&Number");
    AppendMenu(bar, MF_POPUP, popup, "&Test");
    SetMenu(window, bar);
    postMenuKeys({ ch('t'), ch('n'), ch('n'), ch('n'), key(VK_RETURN) });
    EXPECT_EQ(commands(), std::vector<WPARAM> { 503 });
    // Without this, commands() would return 503 from the first round as well.
    g_received.clear();
    postMenuKeys({ ch('t'), ch('o') });  // a single item with the letter is chosen at once
    EXPECT_EQ(commands(), std::vector<WPARAM> { 502 });
}

}  // namespace
