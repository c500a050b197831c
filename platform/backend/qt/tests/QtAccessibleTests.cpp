// The layer's windows as Qt's accessibility sees them, on the live backend:
// roles, names, states, the menu tree, text offsets in characters, and
// actions that reach the window procedures through the program's queue.
#include "DesktopBackend.h"

#include "layer/Layer.h"
#include "platform/Api.h"
#include "qt/QtTextChange.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTableInterface>
#include <QAccessibleTextInterface>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The wParam of each WM_COMMAND in order of arrival. It is global because the window procedure is
// a plain function that cannot reach the fixture.
std::vector<WPARAM> g_commands;

// Answers commands itself and leaves the rest to the default procedure. The tests compare the
// recorded values with the ids of menu items and controls.
LRESULT CALLBACK recordingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        g_commands.push_back(wParam);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Builds one window with a File menu (commands 101 to 103), a button (id 2), an edit field (id 3)
// and a list (id 4). The tests reach these by child index, so adding a control or changing the
// order of creation changes the numbers they use.
class QtAccessibleTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The backend is shared by the whole process; only the layer is started and shut down
        // around each test.
        platform::initializeLayer(&desktopBackend());
        g_commands.clear();
        WNDCLASS wc;
        wc.lpfnWndProc = &recordingProcedure;
        wc.lpszClassName = "QtAccessibleTestWindow";
        ASSERT_NE(RegisterClass(&wc), 0);
        HMENU bar = CreateMenu();
        file = CreatePopupMenu();
        // The ampersand and the part after the tab are there on purpose: the accessible name must
        // come out without them, and the shortcut must be reported separately.
        AppendMenu(file, MF_STRING, 101, "&Open...\tCtrl+O");
        AppendMenu(file, MF_STRING | MF_GRAYED, 102, "&Save");
        AppendMenu(file, MF_STRING | MF_CHECKED, 103, "&Keep on Top");
        AppendMenu(bar, MF_POPUP, file, "&File");
        top = CreateWindow("QtAccessibleTestWindow", "Accessible Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300,
                           240, 0, bar, 0, nullptr);
        ASSERT_NE(top, 0);
        button = child("Button", "&Cancel", BS_PUSHBUTTON, 10, 10, 70, 24, 2);
        // Grüße is five characters in seven bytes, so an offset counted in the wrong unit shows
        // up. The literal is split before the e because that letter would otherwise be read as
        // part of the hex escape.
        edit = child("Edit", "Gr\xC3\xBC\xC3\x9F" "e", ES_AUTOHSCROLL, 10, 40, 150, 24, 3);
        list = child("ListBox", "", LBS_EXTENDEDSEL | LBS_NOTIFY, 10, 70, 150, 100, 4);
        for (const char* text : { "7 +", "5 =", "12 T" })
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // Handles what creating the windows has queued, so that a test starts with a quiet window.
        pump();
    }

    void TearDown() override { platform::shutdownLayer(); }

    HWND child(const char* className, const char* text, DWORD style, int x, int y, int w, int h, int id)
    {
        // For a child window the menu argument carries the control's id. The parent is top, which
        // must exist before this is called.
        return CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, top, static_cast<HMENU>(id), 0,
                            nullptr);
    }

    // Runs what the queue holds, as the program's loop would.
    static void pump()
    {
        // Several rounds, because handling a message can cause more input that the backend hands
        // over only when it is next asked.
        for (int round = 0; round < 20; ++round) {
            desktopBackend().waitForInput(0);
            MSG msg;
            while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }

    // Looks among the children of the application's interface, which are its top-level windows.
    // Null when no title matches. Qt owns the interfaces, so callers must not delete them.
    static QAccessibleInterface* windowNamed(const QString& name)
    {
        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
        for (int index = 0; index < application->childCount(); ++index)
            if (application->child(index)->text(QAccessible::Name) == name)
                return application->child(index);
        return nullptr;
    }

    static QAccessibleInterface* childWithRole(QAccessibleInterface* parent, QAccessible::Role role)
    {
        for (int index = 0; index < parent->childCount(); ++index)
            if (parent->child(index)->role() == role)
                return parent->child(index);
        return nullptr;
    }

    HWND top = 0;
    HMENU file = 0;
    HWND button = 0;
    HWND edit = 0;
    HWND list = 0;
};

TEST_F(QtAccessibleTest, TheWindowHoldsItsMenuBarThenItsControls)
{
    QAccessibleInterface* window = windowNamed("Accessible Test");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    // The menu bar and the three controls.
    ASSERT_EQ(window->childCount(), 4);
    EXPECT_EQ(window->child(0)->role(), QAccessible::MenuBar);
    EXPECT_EQ(window->child(1)->role(), QAccessible::Button);
    EXPECT_EQ(window->child(1)->text(QAccessible::Name), "Cancel");
    EXPECT_EQ(window->child(2)->role(), QAccessible::EditableText);
    EXPECT_EQ(window->child(3)->role(), QAccessible::List);
    // Assistive technology walks the tree both ways, so parent and index have to agree with the
    // child lists.
    EXPECT_EQ(window->child(1)->parent(), window);
    EXPECT_EQ(window->indexOfChild(window->child(3)), 3);
}

TEST_F(QtAccessibleTest, MenusCanBeReadBeforeTheyOpen)
{
    QAccessibleInterface* bar = windowNamed("Accessible Test")->child(0);
    QAccessibleInterface* fileItem = bar->child(0);
    EXPECT_EQ(fileItem->text(QAccessible::Name), "File");
    // The tree has a level between item and entries: the bar holds the File item, that holds one
    // popup menu, and the popup holds the three entries.
    ASSERT_EQ(fileItem->childCount(), 1);
    QAccessibleInterface* menu = fileItem->child(0);
    EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
    ASSERT_EQ(menu->childCount(), 3);
    EXPECT_EQ(menu->child(0)->text(QAccessible::Name), "Open...");
    EXPECT_EQ(menu->child(0)->text(QAccessible::Accelerator), "Ctrl+O");
    EXPECT_TRUE(menu->child(1)->state().disabled);
    EXPECT_TRUE(menu->child(2)->state().checked);
    // A greyed entry offers no action at all, so it cannot be chosen from outside.
    EXPECT_TRUE(menu->child(1)->actionInterface()->actionNames().isEmpty());
}

TEST_F(QtAccessibleTest, ChoosingAMenuItemRunsItsCommandThroughTheQueue)
{
    // From the window down: menu bar, File item, its popup, first entry.
    QAccessibleInterface* open = windowNamed("Accessible Test")->child(0)->child(0)->child(0)->child(0);
    open->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The action may only queue the command. If it ran at once, the program's code would run
    // inside the accessibility call.
    EXPECT_TRUE(g_commands.empty());
    pump();
    EXPECT_EQ(g_commands, std::vector<WPARAM> { 101 });
}

TEST_F(QtAccessibleTest, PressingAButtonClicksIt)
{
    QAccessibleInterface* cancel = windowNamed("Accessible Test")->child(1);
    ASSERT_NE(cancel->actionInterface(), nullptr);
    EXPECT_TRUE(cancel->state().focusable);
    cancel->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    pump();
    // The button's id, delivered just as a click would deliver it.
    EXPECT_EQ(g_commands, std::vector<WPARAM> { 2 });
}

TEST_F(QtAccessibleTest, AnEditFieldsTextCountsCharactersNotBytes)
{
    QAccessibleInterface* field = windowNamed("Accessible Test")->child(2);
    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr);
    // Seven bytes, but five characters.
    EXPECT_EQ(text->characterCount(), 5);
    EXPECT_EQ(text->text(0, -1), QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e"));
    EXPECT_TRUE(field->state().editable);
    // Characters 1 up to 3 are r and ü. In bytes that is 1 up to 4, which the edit field itself
    // must report.
    text->setSelection(0, 1, 3);
    pump();
    // EM_GETSEL packs the start into the low word and the end into the high word.
    const auto selection = static_cast<std::uintptr_t>(SendMessage(edit, EM_GETSEL, 0, 0));
    EXPECT_EQ(LOWORD(selection), 1);
    EXPECT_EQ(HIWORD(selection), 4);  // "rü": the ü is two bytes
    int start = 0;
    int end = 0;
    // The way back: byte offset 4 has to become character offset 3 again.
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
}

TEST_F(QtAccessibleTest, AnEditFieldIsEditedInCharactersThroughTheQueue)
{
    QAccessibleInterface* field = windowNamed("Accessible Test")->child(2);
    QAccessibleEditableTextInterface* editable = field->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    // Reads the field through the layer, not through accessibility, so it shows what the control
    // really holds.
    auto shown = [this]() {
        char text[64] = {};
        GetWindowText(edit, text, static_cast<int>(sizeof text));
        return std::string(text);
    };
    editable->replaceText(2, 4, "ss");  // the two characters "üß", four bytes
    EXPECT_EQ(shown(), "Gr\xC3\xBC\xC3\x9F" "e") << "nothing runs inside the bridge's call";
    pump();
    EXPECT_EQ(shown(), "Grsse");
    // Both edits are queued before either runs, so they must run in the order given. Offset 5 is
    // the end of Grsse; if the deletion came first, only four characters would be left.
    editable->insertText(5, QString::fromUtf8(" \xE2\x82\xAC"));
    editable->deleteText(0, 1);
    pump();
    EXPECT_EQ(shown(), "rsse \xE2\x82\xAC");
    // Four letters, a space and the euro sign, which takes three bytes but counts once.
    EXPECT_EQ(field->textInterface()->characterCount(), 6);
    QAccessibleInterface* cancel = windowNamed("Accessible Test")->child(1);
    EXPECT_EQ(cancel->editableTextInterface(), nullptr) << "a button has no text to edit";
}

TEST_F(QtAccessibleTest, AListIsATableWhoseRowsCanBeSelected)
{
    QAccessibleInterface* tape = windowNamed("Accessible Test")->child(3);
    QAccessibleTableInterface* table = tape->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(tape->child(2)->role(), QAccessible::ListItem);
    EXPECT_EQ(tape->child(2)->text(QAccessible::Name), "12 T");
    // Follows from the LBS_EXTENDEDSEL style the list was created with.
    EXPECT_TRUE(tape->state().multiSelectable);
    // Rows count from 0, so this is "5 =". The selection too is made through the queue, hence the
    // pump before it is checked.
    EXPECT_TRUE(table->selectRow(1));
    pump();
    EXPECT_TRUE(SendMessage(list, LB_GETSEL, 1, 0));
    EXPECT_TRUE(tape->child(1)->state().selected);
    EXPECT_EQ(table->selectedRows(), QList<int> { 1 });
    EXPECT_EQ(g_commands, std::vector<WPARAM> { 4 });  // LBN_SELCHANGE, as a click tells
    // The list has three rows; a row outside them is refused.
    EXPECT_FALSE(table->selectRow(7));
}

// One expected difference: taking removed out of before at position and putting inserted there
// gives now. The strings are UTF-8, while the position counts characters.
struct TextChangeCase {
    const char* before;
    const char* now;
    int position;
    const char* removed;
    const char* inserted;
};

TEST(QtTextChange, OnlyWhatDiffersIsTold)
{
    // The position is the length of the common beginning, so equal texts give their full length, 4
    // for "same". In 123 to 13 the common 1 and 3 are left out and only the 2 is told. From aaa to
    // aa, beginning and end both match two characters, but the new text has only two in all, so
    // they may not be counted for both sides.
    const TextChangeCase cases[] = {
        { "12", "123", 2, "", "3" },               // a digit typed
        { "123", "13", 1, "2", "" },               // one taken out
        { "0.", "7", 0, "0.", "7" },               // the entry line's new number
        { "", "12 T", 0, "", "12 T" },
        { "same", "same", 4, "", "" },
        { "Gr\xC3\xBC\xC3\x9F" "e", "Gr\xC3\xBC\xC3\x9F" "e!", 5, "", "!" },  // characters, not bytes
        { "aaa", "aa", 2, "a", "" },               // a repeat is not counted twice
    };
    for (const TextChangeCase& c : cases) {
        const qtbackend::TextChange change =
            qtbackend::textChangeBetween(QString::fromUtf8(c.before), QString::fromUtf8(c.now));
        // The loop goes on after a failed check, so each message names the case it belongs to.
        EXPECT_EQ(change.position, c.position) << c.before << " -> " << c.now;
        EXPECT_EQ(change.removed, QString::fromUtf8(c.removed)) << c.before << " -> " << c.now;
        EXPECT_EQ(change.inserted, QString::fromUtf8(c.inserted)) << c.before << " -> " << c.now;
    }
}

}  // namespace
