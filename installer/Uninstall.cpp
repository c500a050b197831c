// The removal: the listed files and the settings file out of the installed
// folder, the program out of the load= line, its win.ini section and, if
// the user wishes, its Program Manager group.
#include "DdeClient.h"
#include "Folders.h"
#include "InstallerMain.h"
#include "LoadLine.h"
#include "LoadLineProfile.h"
#include "PackingListReader.h"
#include "ProgramManager.h"

#include "framework/NamedFile.h"
#include "framework/Paths.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Deletes through OpenFile with OF_DELETE. A failure is shown with the path as the caption and
// goes no further, so the caller carries on with the next file.
void deleteFile(HWND owner, const std::string& path)
{
    OFSTRUCT info;
    if (OpenFile(path.c_str(), &info, OF_DELETE) == HFILE_ERROR)
        MessageBox(owner, "Could not delete file", path.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// A listed name is deleted only when it names a file inside the folder:
// not a name leading out of it, and not one reached through a link that
// points elsewhere.
void deleteListedFile(HWND owner, const std::string& folder, const std::string& name)
{
    std::string path = joinPath(folder, name);
    if (!parentLiesInside(path, folder)) {
        MessageBox(owner, "This file lies outside the program's directory and was not deleted.", path.c_str(),
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    deleteFile(owner, path);
}

// Deletes what PACKING.LST names, then the settings file. When the list cannot be opened, no file
// is deleted, the settings file included, but uninstall() still goes on to the win.ini steps.
void deleteProgramFiles(HWND owner, const std::string& folder, const char* baseName)
{
    NamedFile list;
    list.setPath(folder.c_str(), "PACKING.LST");
    list.setLargestSize(PACKING_LIST_LIMIT);
    std::FILE* stream = list.open("rt", nullptr, owner);
    if (!stream) {
        MessageBox(owner, "Could not open list of files to delete!", list.currentName(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The list may name itself: it is read to its end before anything goes.
    std::vector<PackingEntry> entries = PackingListReader(stream, owner, list.currentName()).readAll();
    // Closed before the loop, because PACKING.LST may be among the files deleted there.
    list.close();
    for (const PackingEntry& entry : entries)
        deleteListedFile(owner, folder, entry.name);
    deleteFile(owner, joinPath(folder, std::string(baseName) + ".ini"));
}

void removeFromLoad(HWND owner, const std::string& programPath)
{
    std::optional<std::string> line = readLoadLine();
    // A line too long to read gets the same outcome as one too long to edit, so a single message
    // serves both.
    LoadLineEdit edit = line ? removeFromLoadLine(*line, programPath)
                             : LoadLineEdit { LoadLineEdit::Outcome::TooLong, "" };
    if (edit.outcome == LoadLineEdit::Outcome::TooLong) {
        MessageBox(owner, "The win.ini 'Load=' line is too long to be changed.  It was left as it is.", "Warning",
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    // NotPresent ends here silently: the user may never have asked for the automatic start.
    if (edit.outcome == LoadLineEdit::Outcome::Changed)
        WriteProfileString("Windows", "load", edit.line.c_str());
}

void removeProgramGroup(HWND owner, const char* productName)
{
    if (MessageBox(owner, "Do you wish to remove the 'Vesk's Applications' group from Program Manager?", "Question",
                   MB_YESNO | MB_ICONQUESTION) != IDYES) {
        MessageBox(owner, "Note that the application icons will no longer function.", productName,
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    DdeClient client;
    bool removed = false;
    if (client.connect(owner, PROGMAN_SERVICE, PROGMAN_SERVICE)) {
        // A command that was sent can still be refused by the server, so both results are needed
        // to count the group as removed. The conversation is ended either way, but only if it was
        // opened.
        removed = client.execute(deleteGroupCommand().c_str()) && !client.lastCommandRefused();
        client.disconnect(TRUE);
    }
    if (!removed)
        MessageBox(owner, "Could not remove icons from Program Manager.  You may wish to do this manually.",
                   "Information", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

// Runs the whole removal after one confirmation. The folder must be read before the product's
// win.ini section goes, since it is stored there and the later steps depend on it. The result is 0
// only when the user declines or no folder is recorded; a file that could not be deleted is
// reported on the way and the result is still 1.
int InstallerMain::uninstall()
{
    HWND owner = windowHandle();
    const char* product = productName().text();
    // MB_DEFBUTTON2 puts the default on No, so pressing Enter by habit deletes nothing.
    if (MessageBox(owner, "Are you sure you want to delete this program from your system?", product,
                   MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return 0;
    std::string folder = installedFolder(product);
    if (folder.empty()) {
        MessageBox(owner, "Program not currently installed.", product, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    deleteProgramFiles(owner, folder, baseName().text());
    // The entry must match exactly: folder "/opt/n" and base name "nubrik" look for
    // "/opt/n/nubrik".
    removeFromLoad(owner, joinPath(folder, baseName().text()));
    // A null key deletes the whole section, after which installedFolder() reads empty.
    WriteProfileString(product, nullptr, nullptr);
    removeProgramGroup(owner, product);

    // The directory itself is not deleted, so its path is given to the user here.
    std::string farewell = "This program has been removed from your system.  You may also wish to remove the "
                           "directory in which it was installed: '" + folder + "'.";
    MessageBox(owner, farewell.c_str(), product, MB_OK | MB_ICONINFORMATION);
    return 1;
}
