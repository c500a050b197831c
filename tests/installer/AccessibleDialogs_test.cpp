// What a screen reader finds in each of the installer's dialogs: every
// control with its role and spoken name, in the order Tab reaches it, the
// fields' texts and the states that change what the user can do.
#include "InstallerTest.h"

#include "InstallDialog.h"
#include "InstallerIds.h"
#include "NubrikInstaller.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Shape = std::vector<std::pair<std::string, std::string>>;  // (role, name) of each child

// Takes the direct children in their order, so comparing two shapes also checks the tab order.
// Values and states are left out and need checks of their own.
Shape shapeOf(const headless::AccessibleNode& node)
{
    Shape shape;
    for (const headless::AccessibleNode& child : node.children)
        shape.emplace_back(child.role, child.name);
    return shape;
}

// Finds the first direct child with this role and name. The result refers into the node, so the
// tree must outlive it; callers keep the tree in a variable for that reason.
const headless::AccessibleNode& child(const headless::AccessibleNode& node, const std::string& role,
                                      const std::string& name)
{
    for (const headless::AccessibleNode& c : node.children)
        if (c.role == role && c.name == name)
            return c;
    // Records the failure but lets the test go on. The empty node returned has no states, so a
    // check that a state is absent would pass on it, and only this line makes the test fail.
    ADD_FAILURE() << node.name << " has no " << role << " " << name;
    // Static, so that the reference stays valid after the return.
    static const headless::AccessibleNode none;
    return none;
}

bool has(const headless::AccessibleNode& node, const char* state) { return node.states.count(state) != 0; }

class AccessibleDialogsTest : public InstallerTest {
protected:
    // Creates the dialog without running it modally, so the test can read it directly. The
    // installer is kept in the fixture because the dialog is still in use after this function
    // returns.
    HWND startMainDialog()
    {
        installer = std::make_unique<NubrikInstaller>();
        HWND dialog = installer->createMainDialog();
        // Handles what creation left in the queue before the dialog is read.
        headless::pumpMessages();
        return dialog;
    }

    std::unique_ptr<NubrikInstaller> installer;
};

TEST_F(AccessibleDialogsTest, TheMainDialogNamesItsButtonsWithoutMnemonicsAndSaysWhichCanBePressed)
{
    for (bool installed : { false, true }) {
        SCOPED_TRACE(installed ? "installed" : "not installed");
        // Written before the dialog is created, since the buttons' states depend on it: the Path
        // entry under [Nubrik] marks the program as installed, and an empty file means it is not.
        writeFile(pathInWindowsDirectory("win.ini"), installed ? "[Nubrik]\nPath=/opt/Nubrik\n" : "");
        const headless::AccessibleNode tree = headless::accessibleTree(startMainDialog());
        EXPECT_EQ(tree.role, "dialog");
        EXPECT_EQ(tree.name, "Vesk's Nubrik Installation");
        // The gray frame is left out: it is neither read nor reached.
        EXPECT_EQ(shapeOf(tree), (Shape {
            { "icon", "NUBRIK" },
            { "label", "Vesk's Nubrik is a powerful calculator that you can customize to suit your particular needs "
                       "(e.g., screen layout, loan payment calculation, printed tapes, input syntax, etc.)." },
            { "push button", "Install" },
            { "label", "Copies the program to your hard disk and initializes it." },
            { "push button", "Demo" },
            { "label", "Shows Nubrik capabilities (you must first install the program)." },
            { "push button", "Un-Install" },
            { "label", "Deletes the program from your hard disk." },
            { "push button", "Exit" },
            { "label", "Ends this installation program." },
        }));
        // Install is the default button and can be pressed in both rounds, as can Exit. Demo and
        // Un-Install need an installed program, so they are disabled in the first round and
        // enabled in the second.
        EXPECT_TRUE(has(child(tree, "push button", "Install"), "default"));
        EXPECT_FALSE(has(child(tree, "push button", "Install"), "disabled"));
        EXPECT_FALSE(has(child(tree, "push button", "Exit"), "disabled"));
        EXPECT_EQ(has(child(tree, "push button", "Demo"), "disabled"), !installed);
        EXPECT_EQ(has(child(tree, "push button", "Un-Install"), "disabled"), !installed);
        // The next round's assignment builds a new installer before it drops the old one. Without
        // this reset, two installers and their dialogs would exist at the same time for a moment.
        installer.reset();
    }
}

TEST_F(AccessibleDialogsTest, TheInstallDialogNamesEachFieldByItsLabelAndTellsTheChoices)
{
    headless::AccessibleNode tree;
    // The tree is copied by a step that runs while the dialog is up, because there is no dialog
    // left to read after the call returns.
    runInstallDialog({
        fillFolders(source, destination),
        [&]() { tree = headless::accessibleTree(installDialog()); },
    });
    EXPECT_EQ(tree.role, "dialog");
    EXPECT_EQ(tree.name, "Install Vesk's Nubrik");
    // Each text field takes its name from the label before it. The group boxes are siblings of the
    // controls they surround, not their parents, so the list is flat.
    EXPECT_EQ(shapeOf(tree), (Shape {
        { "group box", "Copy Files" },
        { "label", "From:" },
        { "text field", "From:" },
        { "label", "To:" },
        { "text field", "To:" },
        { "group box", "Initial Syntax" },
        { "radio button", "Calculator (Infix Notation)" },
        { "radio button", "Nubrik (Adding Machine)" },
        { "radio button", "Scientific (RPN)" },
        { "check box", "Automatically start with Windows?" },
        { "push button", "OK" },
        { "push button", "Cancel" },
        { "push button", "Help" },
    }));
    // A field's name is its label, and the text typed into it is its value.
    EXPECT_EQ(child(tree, "text field", "From:").value, source);
    EXPECT_EQ(child(tree, "text field", "To:").value, destination);
    EXPECT_FALSE(has(child(tree, "text field", "To:"), "read only"));
    // No step has touched the choices, so these are the states the dialog starts with.
    EXPECT_TRUE(has(child(tree, "radio button", "Calculator (Infix Notation)"), "checked"));
    EXPECT_FALSE(has(child(tree, "radio button", "Nubrik (Adding Machine)"), "checked"));
    EXPECT_FALSE(has(child(tree, "radio button", "Scientific (RPN)"), "checked"));
    EXPECT_FALSE(has(child(tree, "check box", "Automatically start with Windows?"), "checked"));
    EXPECT_TRUE(has(child(tree, "push button", "OK"), "default"));
}

TEST_F(AccessibleDialogsTest, TheChoicesMadeAreWhatTheReaderFinds)
{
    headless::AccessibleNode tree;
    // The clicks are posted, so they are handled by the dialog's own message loop and not inside
    // the step. The tree is read in a later step, when both have taken effect.
    runInstallDialog({
        [this]() { PostMessage(GetDlgItem(installDialog(), ID_START_WITH_DESKTOP), BM_CLICK, 0, 0); },
        [this]() { PostMessage(GetDlgItem(installDialog(), ID_SYNTAX_RPN), BM_CLICK, 0, 0); },
        [&]() { tree = headless::accessibleTree(installDialog()); },
    });
    // No step cleared this button; choosing another one of the group did.
    EXPECT_FALSE(has(child(tree, "radio button", "Calculator (Infix Notation)"), "checked"));
    EXPECT_TRUE(has(child(tree, "radio button", "Scientific (RPN)"), "checked"));
    EXPECT_TRUE(has(child(tree, "check box", "Automatically start with Windows?"), "checked"));
}

TEST_F(AccessibleDialogsTest, TheHelpIsReadAsItsTextsUnderTheirHeadings)
{
    headless::AccessibleNode tree;
    // Looks the window up on each call, since it exists only while the help is open. The same
    // lookup serves the closing check at the end.
    auto help = []() { return FindWindow(DIALOG_CLASS, "Vesk's Nubrik Installation Help"); };
    runInstallDialog({
        press(ID_HELP),
        [&]() {
            // Read before the help is told to close. IDOK is posted, so this step is over before
            // the window goes away.
            tree = headless::accessibleTree(help());
            PostMessage(help(), WM_COMMAND, IDOK, 0);
        },
    });
    EXPECT_EQ(tree.role, "dialog");
    EXPECT_EQ(shapeOf(tree), (Shape {
        { "group box", "Copy Files" },
        { "label", "This program will create a new directory for Vesk's Nubrik and copy all program files there." },
        { "label", "If you do not want it to move the files, make the 'To' directory match the 'From' directory." },
        { "label", "Note that you cannot manually move the files yourself without editing your win.ini file." },
        { "group box", "Initial Syntax" },
        { "label", "Vesk's Nubrik can emulate different calculators.  You can change this setting whenever you like "
                   "from the main program." },
        { "group box", "Automatically Start With Windows?" },
        { "label", "This program can change your win.ini file so that Vesk's Nubrik automatically launches as a "
                   "minimized icon when you start Windows." },
        { "push button", "OK" },
    }));
    // FindWindow gives 0 when no such window is left.
    EXPECT_FALSE(help()) << "the help was closed";
}

TEST_F(AccessibleDialogsTest, TheStatusWindowTellsWhatIsHappening)
{
    makeStandardSource();
    // The status window shows while the install reports the missing
    // Program Manager, with the text of the step it is in; the box is
    // answered here.
    headless::AccessibleNode tree;
    // Covers only the first question. The later box about the Program Manager has no prepared
    // answer and so goes to the handler below.
    answer({ IDOK });  // create the folder
    headless::setUnexpectedMessageBoxHandler([&](const headless::MessageBoxCall&) {
        // Read inside the handler, because the status window is still up with the text of the
        // current step while the box waits for its answer.
        tree = headless::accessibleTree(FindWindow(DIALOG_CLASS, "STATUS"));
        return IDOK;
    });
    // The install still reports success although the Program Manager was not found.
    EXPECT_EQ(runInstallDialog(), 1);
    EXPECT_EQ(tree.role, "dialog");
    EXPECT_EQ(tree.name, "STATUS");
    // The window has a single label, whose text serves as both its name and its value.
    ASSERT_EQ(tree.children.size(), 1u);
    EXPECT_EQ(tree.children[0].role, "label");
    EXPECT_EQ(tree.children[0].name, "Creating Program Group.");
    EXPECT_EQ(tree.children[0].value, "Creating Program Group.");
}

}  // namespace
