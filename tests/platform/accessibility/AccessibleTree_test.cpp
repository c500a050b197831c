// The shape of the accessibility tree: what each kind of window and control
// tells a screen reader, which children it shows, and the menus' items.
#include "AccessibilityFixture.h"

#include "platform/Api.h"
#include "platform/Headless.h"

#include <set>
#include <string>

namespace {

using platform::AccessibleRole;
using platform::describeWindow;

// One row of the table below: the first three members create the control, the last three are what
// describeWindow() must tell about it. The expected name differs from the text where a mnemonic
// mark is dropped or a password is withheld.
struct ControlCase {
    const char* className;
    const char* text;
    DWORD style;
    AccessibleRole role;
    const char* name;
    unsigned states;  // that must be set
};

class ControlShapes : public AccessibilityTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlShapes, RoleNameAndStates)
{
    const ControlCase& c = GetParam();
    HWND control = create(c.className, c.text, c.style, RECT { 10, 10, 200, 40 }, 7);
    ASSERT_NE(control, 0);
    const platform::AccessibleInfo info = describeWindow(control);
    EXPECT_EQ(info.role, c.role);
    EXPECT_EQ(info.text, c.name);
    // Only the bits named in the row are compared, so a control may have further states. A row
    // with 0 therefore checks no state here; visibility is checked separately for every row.
    EXPECT_EQ(info.states & c.states, c.states);
    EXPECT_FALSE(info.states & platform::AccessibleInvisible);
}

// The rows come in groups that differ by style alone: the button styles give four roles, and
// SS_NOPREFIX leaves a label's text as it is, where "File &Name:" otherwise becomes "File Name:".
// The password row expects an empty text with the password state, so that a screen reader is never
// handed what was typed.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ControlShapes,
    ::testing::Values(ControlCase { "Button", "&Cancel", BS_PUSHBUTTON, AccessibleRole::PushButton, "Cancel", 0 },
                      ControlCase { "Button", "MS", BS_DEFPUSHBUTTON, AccessibleRole::PushButton, "MS",
                                    platform::AccessibleDefault },
                      ControlCase { "Button", "&Wrap", BS_AUTOCHECKBOX, AccessibleRole::CheckBox, "Wrap", 0 },
                      ControlCase { "Button", "&Degrees", BS_AUTORADIOBUTTON, AccessibleRole::RadioButton, "Degrees",
                                    0 },
                      ControlCase { "Button", "Trig", BS_GROUPBOX, AccessibleRole::GroupBox, "Trig", 0 },
                      ControlCase { "Static", "File &Name:", SS_LEFT, AccessibleRole::Label, "File Name:", 0 },
                      ControlCase { "Static", "12.00", SS_RIGHT | SS_NOPREFIX, AccessibleRole::Label, "12.00", 0 },
                      ControlCase { "Edit", "tape.tap", ES_AUTOHSCROLL, AccessibleRole::TextField, "tape.tap", 0 },
                      ControlCase { "Edit", "fixed", ES_READONLY, AccessibleRole::TextField, "fixed",
                                    platform::AccessibleReadOnly },
                      ControlCase { "Edit", "secret", ES_PASSWORD, AccessibleRole::TextField, "",
                                    platform::AccessiblePassword },
                      ControlCase { "ListBox", "", LBS_EXTENDEDSEL, AccessibleRole::List, "",
                                    platform::AccessibleMultiSelectable }),
    [](const ::testing::TestParamInfo<ControlCase>& info) {
        // Test names must be unique and may hold only letters and digits. The class name with the
        // row's index gives both, for example "Button0" for the first row and "Edit7" for the
        // eighth.
        return std::string(info.param.className) + std::to_string(info.index);
    });

TEST_F(AccessibilityTest, AProgramWindowIsAWindowWithItsTitleAndMenuBar)
{
    const platform::AccessibleInfo info = describeWindow(top);
    EXPECT_EQ(info.role, AccessibleRole::Window);
    EXPECT_EQ(info.text, "Adding Machine");
    EXPECT_EQ(info.menu, bar);
    EXPECT_TRUE(info.states & platform::AccessibleActive);
}

TEST_F(AccessibilityTest, AChildWindowOfTheProgramsOwnClassIsAPane)
{
    // The class is the one a top-level program window can have too, so it is being a child that
    // turns the role from Window into Pane.
    HWND pane = create("AccessibilityTestWindow", "Memory", 0, RECT { 0, 0, 100, 100 }, 3);
    EXPECT_EQ(describeWindow(pane).role, AccessibleRole::Pane);
    EXPECT_EQ(describeWindow(pane).text, "Memory");
}

TEST_F(AccessibilityTest, NoWindowIsDescribedAsUnknown)
{
    HWND gone = create("Button", "OK", BS_PUSHBUTTON, RECT { 0, 0, 50, 20 }, 1);
    // The handle is kept after its window is destroyed: describeWindow() has to accept such a
    // stale handle and answer Unknown instead of failing.
    DestroyWindow(gone);
    EXPECT_EQ(describeWindow(gone).role, AccessibleRole::Unknown);
}

TEST_F(AccessibilityTest, ChildrenFollowTheWindowTreeWithoutFramesOrHiddenWindows)
{
    HWND first = create("Button", "7", BS_PUSHBUTTON, RECT { 0, 0, 20, 20 }, 1);
    // A black frame is decoration without text, so it must not show up as a child although it is a
    // visible Static like the last one.
    create("Static", "", SS_BLACKFRAME, RECT { 0, 30, 100, 60 }, 2);
    HWND hidden = create("Button", "8", BS_PUSHBUTTON, RECT { 20, 0, 40, 20 }, 3);
    ShowWindow(hidden, SW_HIDE);
    HWND last = create("Static", "0.", SS_RIGHT, RECT { 0, 70, 100, 90 }, 4);
    const std::vector<HWND> children = platform::accessibleChildren(top);
    // The remaining children keep the order in which they were created, which is the order a
    // screen reader walks through them.
    EXPECT_EQ(children, (std::vector<HWND> { first, last }));
    // Being left out of the children does not make a window indescribable: asked for by its
    // handle, it still answers, marked as invisible.
    EXPECT_TRUE(describeWindow(hidden).states & platform::AccessibleInvisible);
}

TEST_F(AccessibilityTest, AnEditFieldGivesItsSelectionAndCaret)
{
    HWND edit = create("Edit", "nubrik.tap", ES_AUTOHSCROLL, RECT { 0, 0, 200, 24 }, 1);
    // This is the 16-bit form of EM_SETSEL, with start and end packed into lParam. The range 2 to
    // 6 covers "brik" in "nubrik.tap": the end is exclusive, and the caret stands there.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(2, 6));
    const platform::AccessibleInfo info = describeWindow(edit);
    EXPECT_EQ(info.selectionStart, 2u);
    EXPECT_EQ(info.selectionEnd, 6u);
    EXPECT_EQ(info.caret, 6u);
}

TEST_F(AccessibilityTest, AnEditFieldIsNamedByTheLabelBeforeIt)
{
    // The order of creation matters here, since a field takes its name from the sibling just
    // before it. The four fields follow a label, another field, a button and a hidden label in
    // turn, and only the first gets a name.
    create("Static", "&From:", SS_LEFT, RECT { 0, 0, 40, 20 }, -1);
    HWND from = create("Edit", "/media/disk", ES_AUTOHSCROLL, RECT { 50, 0, 200, 20 }, 1);
    HWND afterField = create("Edit", "", ES_AUTOHSCROLL, RECT { 50, 30, 200, 50 }, 2);
    create("Button", "OK", BS_PUSHBUTTON, RECT { 0, 60, 40, 80 }, 3);
    HWND afterButton = create("Edit", "", ES_AUTOHSCROLL, RECT { 50, 60, 200, 80 }, 4);
    HWND hidden = create("Static", "Hidden:", SS_LEFT, RECT { 0, 90, 40, 110 }, -1);
    ShowWindow(hidden, SW_HIDE);
    HWND afterHidden = create("Edit", "", ES_AUTOHSCROLL, RECT { 50, 90, 200, 110 }, 5);
    EXPECT_EQ(platform::fieldLabel(from), "From:");
    // The search does not go back past the nearest sibling. Otherwise this field would also be
    // called "From:", the label two places before it.
    EXPECT_EQ(platform::fieldLabel(afterField), "");
    EXPECT_EQ(platform::fieldLabel(afterButton), "");
    EXPECT_EQ(platform::fieldLabel(afterHidden), "") << "what the reader cannot see names nothing";
    // The program window is no field and has no label before it, so the answer is an empty text
    // here too.
    EXPECT_EQ(platform::fieldLabel(top), "");
}

TEST_F(AccessibilityTest, AListGivesItsItemsWithSelectionAndCaret)
{
    HWND list = create("ListBox", "", LBS_MULTIPLESEL, RECT { 0, 0, 200, 100 }, 1);
    for (const char* text : { "apple", "pear", "plum" })
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessage(list, LB_SETSEL, TRUE, 1);
    // Moving the caret does not select: item 1 stays the selected one while item 2 has the focus,
    // so the two flags are reported independently.
    SendMessage(list, LB_SETCARETINDEX, 2, 0);
    const platform::AccessibleInfo info = describeWindow(list);
    ASSERT_EQ(info.items.size(), 3u);
    EXPECT_EQ(info.items[1].text, "pear");
    EXPECT_TRUE(info.items[1].selected);
    EXPECT_FALSE(info.items[0].selected);
    EXPECT_TRUE(info.items[2].focused);
}

TEST_F(AccessibilityTest, AnOwnerDrawnListAsksItsParentForEachItemsText)
{
    HWND list = create("ListBox", "", LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL, RECT { 0, 0, 200, 100 }, 1);
    SendMessage(list, LB_ADDSTRING, 0, 41);
    SendMessage(list, LB_ADDSTRING, 0, 42);
    platform::AccessibleInfo info = describeWindow(list);
    ASSERT_EQ(info.items.size(), 2u);
    EXPECT_EQ(info.items[0].text, "line 41");
    EXPECT_EQ(info.items[1].text, "line 42");

    // This makes the parent stop answering. The list is then described again, which shows that the
    // text is asked for at each description and that an unanswered item is left with an empty
    // text.
    answersItemText = false;
    info = describeWindow(list);
    EXPECT_EQ(info.items[0].text, "");
}

TEST_F(AccessibilityTest, AMenuGivesItsItemsWithoutMnemonicsAndWithShortcutsAndStates)
{
    const std::vector<platform::AccessibleMenuItem> barItems = platform::describeMenu(bar);
    ASSERT_EQ(barItems.size(), 2u);
    EXPECT_EQ(barItems[0].name, "File");
    // An item that opens a pop-up is known by its submenu handle, while a plain item such as Help
    // is known by its command.
    EXPECT_EQ(barItems[0].submenu, fileMenu);
    EXPECT_EQ(barItems[1].name, "Help");
    EXPECT_EQ(barItems[1].command, 110u);

    const std::vector<platform::AccessibleMenuItem> items = platform::describeMenu(fileMenu);
    ASSERT_EQ(items.size(), 4u);
    // The item's text is taken apart: the mnemonic mark goes, and the key combination moves into a
    // field of its own, so neither is read out as part of the name.
    EXPECT_EQ(items[0].name, "Open...");
    EXPECT_EQ(items[0].shortcut, "Ctrl+O");
    EXPECT_FALSE(items[0].disabled);
    EXPECT_EQ(items[1].name, "Save");
    EXPECT_TRUE(items[1].disabled);
    // The separator counts as an item and keeps its place, so the indexes here match the positions
    // in the menu itself.
    EXPECT_TRUE(items[2].separator);
    EXPECT_TRUE(items[3].checked);
    // A window without a menu has the handle 0, and asking for its items gives an empty list.
    EXPECT_TRUE(platform::describeMenu(0).empty());
}

}  // namespace

namespace {

// The tests' view of the tree (platform/Headless.h) words what the bridge
// is told: the menu bar first, its pop-up's items below their bar item, a
// field named by its label with its text as value, a list's items.
TEST_F(AccessibilityTest, TheTestsViewOfTheTreeHoldsWhatTheBridgeIsTold)
{
    create("Static", "&Name:", SS_LEFT, RECT { 0, 0, 40, 20 }, -1);
    create("Edit", "tape.qx", ES_AUTOHSCROLL, RECT { 50, 0, 200, 20 }, 1);
    HWND list = create("ListBox", "", LBS_MULTIPLESEL, RECT { 0, 30, 200, 100 }, 2);
    for (const char* text : { "7 +", "5 =" })
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessage(list, LB_SETSEL, TRUE, 1);
    // The box is disabled, yet BM_SETCHECK still works, because disabling only keeps user input
    // away. This gives one control with two states at once.
    HWND wrap = create("Button", "&Wrap", BS_AUTOCHECKBOX | WS_DISABLED, RECT { 0, 110, 100, 130 }, 3);
    SendMessage(wrap, BM_SETCHECK, BST_CHECKED, 0);

    const headless::AccessibleNode tree = headless::accessibleTree(top);
    EXPECT_EQ(tree.role, "window");
    EXPECT_EQ(tree.name, "Adding Machine");
    EXPECT_TRUE(tree.states.count("active"));
    // Four controls were created, and the menu bar is put before them as the fifth child. The
    // indexes below are therefore one higher than the order of creation suggests.
    ASSERT_EQ(tree.children.size(), 5u);

    const headless::AccessibleNode& menuBar = tree.children[0];
    EXPECT_EQ(menuBar.role, "menu bar");
    ASSERT_EQ(menuBar.children.size(), 2u);
    EXPECT_EQ(menuBar.children[0].name, "File");
    // The pop-up is a node of its own between the bar item and the commands: menu bar, File, popup
    // menu, then the four items. The bar item itself has just this one child.
    ASSERT_EQ(menuBar.children[0].children.size(), 1u);
    const headless::AccessibleNode& file = menuBar.children[0].children[0];
    EXPECT_EQ(file.role, "popup menu");
    ASSERT_EQ(file.children.size(), 4u);
    EXPECT_EQ(file.children[0].name, "Open...");
    EXPECT_TRUE(file.children[1].states.count("disabled"));
    EXPECT_EQ(file.children[2].role, "separator");
    EXPECT_TRUE(file.children[3].states.count("checked"));

    EXPECT_EQ(tree.children[1].role, "label");
    EXPECT_EQ(tree.children[1].name, "Name:");
    // The label appears twice on purpose: as a node in its own right and as the name of the field
    // after it. The field's own text moves to its value, so that the two are not confused.
    const headless::AccessibleNode& field = tree.children[2];
    EXPECT_EQ(field.role, "text field");
    EXPECT_EQ(field.name, "Name:");
    EXPECT_EQ(field.value, "tape.qx");

    const headless::AccessibleNode& items = tree.children[3];
    EXPECT_EQ(items.role, "list");
    EXPECT_TRUE(items.states.count("multiselectable"));
    ASSERT_EQ(items.children.size(), 2u);
    EXPECT_EQ(items.children[1].role, "list item");
    EXPECT_EQ(items.children[1].name, "5 =");
    EXPECT_TRUE(items.children[1].states.count("selected"));
    EXPECT_FALSE(items.children[0].states.count("selected"));

    EXPECT_EQ(tree.children[4].role, "check box");
    EXPECT_EQ(tree.children[4].name, "Wrap");
    // The whole set is compared, not single states, so any additional state on the box would fail
    // the test.
    EXPECT_EQ(tree.children[4].states, (std::set<std::string> { "checked", "disabled" }));
}

}  // namespace
