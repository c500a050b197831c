// The calculator's resources as data: the menu's items and flags, the
// dialog templates' controls and the icon's sizes.
#include "common/CommandIds.h"
#include "resources/CalculatorResources.h"
#include "support/LayerTest.h"

#include <cstring>
#include <string>

namespace {

// Looks at the templates directly, without creating windows from them. The two find helpers return
// pointers into the registered templates, or null when nothing matches, so a caller has to check
// before reading.
class ResourcesTest : public LayerTest {
protected:
    void SetUp() override
    {
        // The layer's own set-up comes first, so that the resources are registered with a layer
        // that is ready.
        LayerTest::SetUp();
        registerCalculatorResources();
    }

    // Searches depth first in menu order and returns the first match. An item with an empty popup
    // ends the recursion with null.
    static const MenuTemplateItem* findItem(const std::vector<MenuTemplateItem>& items, UINT id)
    {
        for (const MenuTemplateItem& item : items) {
            // Popup headings and separators are no commands, so their ids are not compared;
            // otherwise one of them could be returned for a command with the same number.
            if (!(item.flags & MF_POPUP) && item.id == id && !(item.flags & MF_SEPARATOR))
                return &item;
            if (const MenuTemplateItem* inner = findItem(item.popup, id))
                return inner;
        }
        return nullptr;
    }

    // Returns the first control with this id. Ids need not be unique in a dialog template, so a
    // later control with the same id is not found.
    static const DialogItemTemplate* findControl(const DialogTemplate& dialog, int id)
    {
        for (const DialogItemTemplate& item : dialog.items) {
            if (item.id == id)
                return &item;
        }
        return nullptr;
    }
};

TEST_F(ResourcesTest, MenuBarHasFourPopupsWithHelpAtTheRight)
{
    const auto* menu = FindMenuResource("QX_MENU");
    ASSERT_NE(menu, nullptr);
    // The loop below indexes four items, so a shorter menu has to stop the test here.
    ASSERT_EQ(menu->size(), 4u);
    const char* titles[] = { "&File", "&Edit", "&Configure", "&Help" };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_STREQ((*menu)[i].text, titles[i]);
        EXPECT_TRUE((*menu)[i].flags & MF_POPUP);
    }
    // MF_HELP moves a menu bar item to the right end. Configure is checked for its absence,
    // because a flag there would take that menu to the right as well.
    EXPECT_TRUE((*menu)[3].flags & MF_HELP);
    EXPECT_FALSE((*menu)[2].flags & MF_HELP);
}

TEST_F(ResourcesTest, MenuItemsCarryTheirTextsAndStartStates)
{
    // The text after the tab is the shortcut shown beside the item. It is display only: the key
    // does nothing unless the program handles it, so text and accelerator have to be changed
    // together. The ids for fixed decimals are consecutive, which is why the item for 4 is
    // CMD_DECIMALS_0 + 4.
    struct Case {
        UINT id;
        const char* text;
        bool grayed;
    } cases[] = {
        { CMD_CUT, "Cu&t\tShift+Del", true },
        { CMD_COPY, "&Copy\tCtrl+Ins", true },
        { CMD_PASTE, "&Paste\tShift+Ins", false },
        { CMD_DELETE, "&Delete\tCtrl+Del", true },
        { CMD_NEW_LINE, "&New Line\tIns", false },
        { CMD_USE_PASTE, "&Use Paste\tCtrl+U", false },
        { CMD_COPY_NUMBERS, "&Copy Only Numbers", true },
        { CMD_COPY_ENTRY, "C&opy Entry\tAlt+Ins", false },
        { CMD_CLEAR_ENTRY, "C&lear Entry\tDel", false },
        { CMD_DECIMALS_AS_NEEDED, "As &Needed", false },
        { CMD_DECIMALS_0, "        &0", false },
        { CMD_DECIMALS_0 + 4, "        &4", false },
        { CMD_SYNTAX_NUBRIK, "&Nubrik", false },
        { CMD_TAPE, "&Tape...", false },
        { CMD_TRIGONOMETRY, "T&rigonometry", false },
        { CMD_KEEP_ON_TOP, "&Keep On Top", false },
        { CMD_FILE_EXIT, "E&xit", false },
        { CMD_HELP_COMMANDS, "&Menu Commands...", false },
        { CMD_ABOUT, "&About...", false },
    };
    const auto* menu = FindMenuResource("QX_MENU");
    ASSERT_NE(menu, nullptr);
    for (const Case& c : cases) {
        const MenuTemplateItem* item = findItem(*menu, c.id);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_STREQ(item->text, c.text) << c.id;
        EXPECT_EQ((item->flags & MF_GRAYED) != 0, c.grayed) << c.id;
        // The template has no check marks on these items; they are set while the program runs, as
        // the layout tests see for the memory bar.
        EXPECT_FALSE(item->flags & MF_CHECKED) << c.id;
    }
}

TEST_F(ResourcesTest, NestedPopupsSitInsideEditAndConfigure)
{
    const auto& menu = *FindMenuResource("QX_MENU");
    const auto& edit = menu[1].popup;
    // The exact count guards the index below: an item added before the seventh would move Special
    // away from index 6. Configure needs just its first three in place, so it may grow at the end.
    ASSERT_EQ(edit.size(), 9u);
    EXPECT_STREQ(edit[6].text, "&Special");
    EXPECT_TRUE(edit[6].flags & MF_POPUP);
    const auto& configure = menu[2].popup;
    ASSERT_GE(configure.size(), 3u);
    EXPECT_STREQ(configure[0].text, "&Components");
    EXPECT_STREQ(configure[1].text, "&Decimals");
    EXPECT_STREQ(configure[2].text, "S&yntax");
}

TEST_F(ResourcesTest, FileNameFieldKeepsTheCaseOfWhatIsTyped)
{
    const DialogTemplate* dialog = FindDialogResource("FILE_DLG");
    ASSERT_NE(dialog, nullptr);
    const DialogItemTemplate* edit = findControl(*dialog, 101);
    ASSERT_NE(edit, nullptr);
    EXPECT_STREQ(edit->className, "Edit");
    // ES_UPPERCASE would turn typed letters into capitals. ES_AUTOHSCROLL lets a name run on past
    // the visible width of the field.
    EXPECT_EQ(edit->style & ES_UPPERCASE, 0u);
    EXPECT_TRUE(edit->style & ES_AUTOHSCROLL);
    EXPECT_EQ(dialog->cx, 157);
    EXPECT_EQ(dialog->cy, 40);
}

TEST_F(ResourcesTest, AboutButtonLiesJustBelowTheBox)
{
    const DialogTemplate* dialog = FindDialogResource("ABOUT_DLG");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->style & WS_VISIBLE);
    const DialogItemTemplate* ok = findControl(*dialog, IDOK);
    ASSERT_NE(ok, nullptr);
    // The button starts at the first unit below the template's height, so at that size none of it
    // is in sight.
    EXPECT_EQ(ok->y, dialog->cy);
    // Button types are numbers in the low bits and not separate flags, so the type has to be
    // masked out before it is compared.
    EXPECT_EQ(ok->style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    ASSERT_NE(findControl(*dialog, 150), nullptr);
    ASSERT_NE(findControl(*dialog, 151), nullptr);
}

TEST_F(ResourcesTest, BarsAreHiddenChildDialogsWhoseIdsAreKeyCodes)
{
    struct Case {
        const char* name;
        int height;
        // Where an id is a character, the control can be looked up by that character, as the main
        // window tests do with '7' on the number pad. Case matters: 'S' on MEMBAR and 's' on
        // NUMPAD are different ids.
        std::vector<int> ids;
    } cases[] = {
        { "MEMBAR", 12, { 'S', 'R', 'C', 'A', 1000 } },
        { "STATBAR", 12, { 'a', 'c', 'm', 'd', 'u' } },
        { "FUNCBAR", 12, { 'r', '^', 'q', 'f', 'l' } },
        { "TRIGBAR", 23, { 1004, 1005, 1008, 1009, 1001, 1002, 1003, 1006, 1007 } },
        { "FINBAR", 12, { 'L', 'P', 'I', 'F', 'D' } },
        { "NUMPAD", 54, { '7', '8', '9', 27, 12, 8, '4', '5', '6', '+', 'x', '%', '1', '2', '3', '-', '/', '~', '0',
                          '.', '=', 's' } },
    };
    for (const Case& c : cases) {
        const DialogTemplate* bar = FindDialogResource(c.name);
        ASSERT_NE(bar, nullptr) << c.name;
        // The comparison is exact, so WS_VISIBLE must be absent too: a bar created from its
        // template stays hidden until it is shown.
        EXPECT_EQ(bar->style, WS_CHILD) << c.name;
        EXPECT_EQ(bar->cx, 108) << c.name;
        // The layout tests count on these heights, for example 23 units for the trigonometry bar
        // and 54 for the number pad, so a change here moves their sums as well.
        EXPECT_EQ(bar->cy, c.height) << c.name;
        for (int id : c.ids)
            EXPECT_NE(findControl(*bar, id), nullptr) << c.name << " id " << id;
        // A control reaching past 108 units would be cut off at the bar's right edge.
        for (const DialogItemTemplate& item : bar->items)
            EXPECT_LE(item.x + item.cx, 108) << c.name << " id " << item.id;
    }
}

TEST_F(ResourcesTest, TrigonometryControlsAreTabStopsAndOtherBarButtonsAreNot)
{
    // WS_TABSTOP lets the Tab key stop at a control in dialog keyboard handling; without it, Tab
    // passes over the button.
    for (const DialogItemTemplate& item : FindDialogResource("TRIGBAR")->items)
        EXPECT_TRUE(item.style & WS_TABSTOP) << item.id;
    for (const DialogItemTemplate& item : FindDialogResource("NUMPAD")->items)
        EXPECT_FALSE(item.style & WS_TABSTOP) << item.id;
}

TEST_F(ResourcesTest, TapeConfigurationHasItsControls)
{
    const DialogTemplate* dialog = FindDialogResource("HIST_CONFIG_DLG");
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->caption, "Tape Configuration");
    // Without WS_SYSMENU the caption has no close box, which leaves OK and Cancel as the buttons
    // that end the dialog.
    EXPECT_FALSE(dialog->style & WS_SYSMENU);
    // Control 103 is the Show List? box that the layout test clears to hide the tape, so its id
    // has to stay the same.
    for (int id : { 101, 102, 103, 105, 106, 107, IDOK, IDCANCEL })
        EXPECT_NE(findControl(*dialog, id), nullptr) << id;
    // Eight controls are looked up by id above; the total also notices a change among the rest.
    EXPECT_EQ(dialog->items.size(), 10u);
}

TEST_F(ResourcesTest, IconComesInEveryDesktopSize)
{
    const auto* icon = FindIconResource("APP_ICON");
    ASSERT_NE(icon, nullptr);
    // Checked before the loop, which indexes six images. Their order matters too, as each is
    // compared with the size at the same index.
    ASSERT_EQ(icon->size(), 6u);
    int expected[] = { 16, 32, 48, 64, 128, 256 };
    for (size_t i = 0; i < 6; ++i) {
        const IconImage& image = (*icon)[i];
        EXPECT_EQ(image.width, expected[i]);
        EXPECT_EQ(image.height, expected[i]);
        ASSERT_NE(image.pixels, nullptr);
        // The machine's body covers the middle; the corners are transparent.
        std::uint32_t middle = image.pixels[(image.height * 3 / 4) * image.width + image.width / 2];
        // The top byte of a pixel is its alpha: 0xFF is opaque and 0 transparent. The sample lies
        // halfway across and three quarters through the rows; for the 16-pixel image that is row
        // 12, column 8, or index 12 * 16 + 8 = 200.
        EXPECT_EQ(middle >> 24, 0xFFu) << image.width;
        // Index 0 is the corner where the pixel array begins.
        EXPECT_EQ(image.pixels[0] >> 24, 0u) << image.width;
    }
}

}  // namespace
