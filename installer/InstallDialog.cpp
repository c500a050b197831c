/*
 * Runs the install dialog from its first fields to the finished installation. OK leads to
 * performInstall(), which checks both folders, copies the files, records the folder in win.ini,
 * edits the 'Load=' line if asked and creates the program group, in that order. The checks read
 * the two fields into m_source and m_destination, and the later steps work from those buffers. A
 * failure up to the win.ini record ends the install; trouble after it is only reported.
 */
#include "InstallDialog.h"

#include "Folders.h"
#include "InstallerIds.h"
#include "InstallerMain.h"
#include "LoadLine.h"
#include "LoadLineProfile.h"

#include "framework/Paths.h"
#include "framework/Subwindow.h"

#include <sys/stat.h>

// The capacities leave out the terminator, hence the one byte less than MAX_PATH_BYTES.
InstallDialog::InstallDialog(const char* productName, const char* baseName)
    : m_baseName(baseName)
    , m_productName(productName)
    , m_destination(MAX_PATH_BYTES - 1)
    , m_source(MAX_PATH_BYTES - 1)
{
}

InstallDialog::~InstallDialog() = default;

LRESULT InstallDialog::handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        // Kept before onInitDialog(), which fills the fields through m_dialog.
        m_dialog = dialog;
        onInitDialog();
        return 1;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            // After a failure the dialog stays open, so the folders can be corrected and OK
            // pressed again. This message follows the more specific one already shown by the step
            // that failed.
            if (performInstall())
                EndDialog(dialog, 1);
            else
                MessageBox(dialog, "Error encountered during installation.  Program not fully installed.",
                           m_productName.text(), MB_OK | MB_ICONEXCLAMATION);
            return 1;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return 1;
        case ID_HELP: {
            Dialog help;
            help.run("HELP_DLG", dialog);
            return 1;
        }
        }
        return 0;
    default:
        return 0;
    }
}

void InstallDialog::onInitDialog()
{
    // A reinstallation offers the installed folder; a first one the folder
    // Nubrik in the home directory. The files come from where the
    // installer was started.
    std::string installed = installedFolder(m_productName.text());
    std::string destination = installed.empty() ? homeFolderEntry(m_productName.text()) : installed;
    m_destination.assign(destination.c_str());
    SetDlgItemText(m_dialog, ID_TO, m_destination.text());
    std::string current = currentFolder();
    m_source.assign(current.c_str());
    SetDlgItemText(m_dialog, ID_FROM, m_source.text());
}

// A folder name longer than a path may be is refused, never cut to one
// that would name another folder.
bool InstallDialog::readFolderField(int id, TextBuffer& buffer)
{
    HWND field = GetDlgItem(m_dialog, id);
    // A name of exactly capacity() characters still fits.
    if (GetWindowTextLength(field) > buffer.capacity()) {
        MessageBox(m_dialog, "The directory name is too long.", m_productName.text(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The size passed here counts the terminator, which capacity() does not.
    GetDlgItemText(m_dialog, id, buffer.text(), buffer.capacity() + 1);
    return true;
}

bool InstallDialog::checkSource()
{
    if (!readFolderField(ID_FROM, m_source))
        return false;
    if (!isFolder(m_source.text())) {
        MessageBox(m_dialog, "Cannot access source directory!", m_source.text(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool InstallDialog::checkDestination()
{
    if (!readFolderField(ID_TO, m_destination))
        return false;
    // An existing folder is accepted without a question; only a missing one is offered for
    // creation.
    if (isFolder(m_destination.text()))
        return true;
    if (MessageBox(m_dialog, "Destination directory does not exist -- Create it?", m_destination.text(),
                   MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return false;
    // Creates the last folder of the path only: for "/a/b" it fails when "/a" is missing. The
    // umask narrows the 0777.
    if (mkdir(m_destination.text(), 0777) != 0) {
        MessageBox(m_dialog, "Could not create directory!", m_destination.text(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool InstallDialog::recordInstallation()
{
    // The entry installedFolder() reads back, both to offer this folder at a reinstallation and to
    // tell the main dialog that the product is installed.
    if (WriteProfileString(m_productName.text(), "Path", m_destination.text()))
        return true;
    MessageBox(m_dialog, "Could not configure 'win.ini'.", nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// Returns nothing because no outcome here fails the install: the user is told and the installation
// goes on.
void InstallDialog::addToStartUp()
{
    std::string programPath = joinPath(m_destination.text(), m_baseName.text());
    std::optional<std::string> line = readLoadLine();
    // When the line could not be had it is handled as TooLong, which returns before anything is
    // written over it.
    LoadLineEdit edit = line ? addToLoadLine(*line, programPath, m_baseName.text())
                             : LoadLineEdit { LoadLineEdit::Outcome::TooLong, "" };
    switch (edit.outcome) {
    case LoadLineEdit::Outcome::AlreadyPresent:
        MessageBox(m_dialog, "A program with the same name is already in your win.ini 'Load=' line.", "Warning",
                   MB_OK | MB_ICONINFORMATION);
        // Leaves the switch rather than the function, so edit.line is still written after the
        // warning.
        break;
    case LoadLineEdit::Outcome::TooLong:
        // Written back cut, the line would lose the programs at its end.
        MessageBox(m_dialog, "Your win.ini 'Load=' line is too long to add this program to it.  It was left as it is.",
                   "Warning", MB_OK | MB_ICONINFORMATION);
        return;
    case LoadLineEdit::Outcome::Unnamable:
        MessageBox(m_dialog,
                   "The programs in your win.ini 'Load=' line are separated by blanks, commas and semicolons, so "
                   "a program in a directory whose name holds one of them cannot start automatically with "
                   "Windows.  The 'Load=' line was left as it is.",
                   "Warning", MB_OK | MB_ICONINFORMATION);
        return;
    case LoadLineEdit::Outcome::Changed:
    case LoadLineEdit::Outcome::NotPresent:
        break;
    }
    // The user asked for it: a line that could not be written is said, not
    // passed over. The install goes on, as after the other notes.
    if (!WriteProfileString("Windows", "load", edit.line.c_str()))
        MessageBox(m_dialog, "Could not configure 'win.ini'.", nullptr, MB_OK | MB_ICONEXCLAMATION);
}

int InstallDialog::performInstall()
{
    // The source comes first: if it fails, the destination is neither asked about nor created.
    if (!checkSource() || !checkDestination())
        return 0;
    // A plain modeless dialog; it goes with the object however the install ends.
    Subwindow status;
    status.create(m_dialog, "MONITOR");
    // The copy keeps the program busy: the window is painted now, not when
    // the queue is next read.
    UpdateWindow(status.windowHandle());
    // Copied before anything is recorded, so a failed copy does not enter a new folder in win.ini.
    if (!copyFiles()) {
        MessageBox(m_dialog, "Could not copy program files!", m_productName.text(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (!recordInstallation())
        return 0;
    // Only after the record has succeeded, so the 'Load=' line is not touched by an install that
    // failed.
    if (IsDlgButtonChecked(m_dialog, ID_START_WITH_DESKTOP))
        addToStartUp();
    SetDlgItemText(status.windowHandle(), ID_STATUS_TEXT, "Creating Program Group.");
    UpdateWindow(status.windowHandle());
    // A missing group does not undo the install: the message names the program file to run
    // instead, and the result is still 1.
    if (!createGroup()) {
        std::string text = "Could not connect to Program Manager in order to install new group.  Run this program "
                           "using the '" + joinPath(m_destination.text(), m_baseName.text()) + "' file.";
        MessageBox(m_dialog, text.c_str(), "Information", MB_OK | MB_ICONINFORMATION);
    }
    status.destroy();
    ShowWindow(m_dialog, SW_HIDE);
    return 1;
}
