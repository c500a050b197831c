/*
 * Gives the installer's tests a folder tree of their own and plays the user's part in the install
 * dialog. SetUp makes the folders and points HOME and PATH into them; a test then writes a source
 * folder, queues its message box answers and calls runInstallDialog, which blocks until the dialog
 * ends. Meanwhile the idle handler runs the steps one by one. A step looks the dialog up when it
 * runs, so it can be built before the dialog exists.
 */
#include "InstallerTest.h"

#include "InstallerIds.h"
#include "NubrikInstallDialog.h"
#include "resources/InstallerResources.h"

#include "framework/Framework.h"

#include <cstdlib>
#include <sys/stat.h>

void InstallerTest::SetUp()
{
    LayerTest::SetUp();
    registerInstallerResources();
    initFramework(1, 0);
    root = windowsDirectory() + "/work";
    source = root + "/dist";
    destination = root + "/Nubrik";
    home = root + "/home";
    ASSERT_EQ(mkdir(root.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(source.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    setenv("HOME", home.c_str(), 1);
    // The autostart entry of the load= line names the login starter, found
    // on PATH; without one the line could not start anything and is not written.
    const std::string bin = root + "/bin";
    ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
    writeFile(bin + "/nubrik-load", "#!/bin/sh\n");
    chmod((bin + "/nubrik-load").c_str(), 0755);
    const char* path = getenv("PATH");
    // Copied before setenv, which may overwrite or free the storage that getenv's pointer refers
    // to. An unset PATH is kept as an empty string.
    m_oldPath = path ? path : "";
    setenv("PATH", (bin + ":" + m_oldPath).c_str(), 1);
}

void InstallerTest::TearDown()
{
    setenv("PATH", m_oldPath.c_str(), 1);
    LayerTest::TearDown();
}

void InstallerTest::makeSource(const std::vector<SourceFile>& files, const std::string& packingList)
{
    for (const SourceFile& file : files) {
        writeFile(source + "/" + file.name, file.content);
        // chmod sets exactly the given bits, whatever the process's umask.
        chmod((source + "/" + file.name).c_str(), file.mode);
    }
    writeFile(source + "/PACKING.LST", packingList);
}

std::vector<SourceFile> InstallerTest::standardFiles() const
{
    // The literals are split after \x7f because the E that follows is a hex digit and would be
    // read into the escape.
    return {
        { "nubrik", "\x7f" "ELF calculator\n", 0755 },
        { "install", "\x7f" "ELF installer\n", 0755 },
        { "nubrik-help", "\x7f" "ELF help viewer\n", 0755 },
        { "nubrik.hlp", "#getting started\nWelcome.\n", 0644 },
    };
}

void InstallerTest::makeStandardSource()
{
    makeSource(standardFiles(), "1 nubrik\n1 install\n1 nubrik-help\n0 nubrik.hlp\n0 PACKING.LST\n");
}

HWND InstallerTest::installDialog() const { return FindWindow(DIALOG_CLASS, "Install Vesk's Nubrik"); }

InstallerTest::Step InstallerTest::fillFolders(const std::string& from, const std::string& to) const
{
    // The strings are captured by value, since the step runs after this call has returned.
    return [this, from, to]() {
        SetDlgItemText(installDialog(), ID_FROM, from.c_str());
        SetDlgItemText(installDialog(), ID_TO, to.c_str());
    };
}

InstallerTest::Step InstallerTest::press(int id) const
{
    return [this, id]() { PostMessage(installDialog(), WM_COMMAND, static_cast<WPARAM>(id), 0); };
}

InstallerTest::Step InstallerTest::check(int id) const
{
    return [this, id]() { CheckDlgButton(installDialog(), id, 1); };
}

int InstallerTest::runInstallDialog(std::vector<Step> steps)
{
    if (steps.empty())
        steps = { fillFolders(source, destination), press(IDOK) };
    size_t next = 0;
    headless::setIdleHandler([&]() {
        if (!installDialog())
            return false;
        if (next < steps.size()) {
            // The index moves on before the step runs, so a step that makes the program wait again
            // leads to the next step and not to itself.
            steps[next++]();
            return true;
        }
        // Cancels once only: with the two default steps, next is 2 here and becomes 3, and later
        // calls return false.
        if (next == steps.size()) {
            ++next;
            PostMessage(installDialog(), WM_COMMAND, IDCANCEL, 0);
            return true;
        }
        return false;
    });
    NubrikInstallDialog dialog;
    int result = dialog.run("INSTALL_DLG", 0);
    // The handler refers to this function's locals and must be gone before they are.
    headless::setIdleHandler(nullptr);
    return result;
}

void InstallerTest::answer(std::initializer_list<int> answers)
{
    for (int a : answers)
        headless::answerNextMessageBox(a);
}

std::vector<std::string> InstallerTest::boxTexts()
{
    std::vector<std::string> texts;
    for (const headless::MessageBoxCall& box : headless::messageBoxes())
        texts.push_back(box.text);
    return texts;
}

std::string InstallerTest::noProgramManagerText(const std::string& folder)
{
    return "Could not connect to Program Manager in order to install new group.  Run this program using the '" +
           folder + "/nubrik' file.";
}

bool InstallerTest::exists(const std::string& path)
{
    struct stat info {};
    // lstat does not follow links, so a dangling symbolic link counts as existing.
    return lstat(path.c_str(), &info) == 0;
}

mode_t InstallerTest::permissions(const std::string& path)
{
    struct stat info {};
    // A missing file gives 0, the same as a file without permission bits.
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

std::string InstallerTest::profileValue(const char* section, const char* key) const
{
    std::vector<char> buffer(20000);
    GetProfileString(section, key, "<none>", buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}
