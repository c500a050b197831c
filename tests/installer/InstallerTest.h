// The fixture of the installer's tests: the installer's resources, a
// folder of its own for the files to install (the "From:" folder), a
// destination inside it, and a home directory, all under the test's
// temporary Windows directory. Dialogs are driven from the idle handler,
// one step each time the program waits, as a user's input would come.
#pragma once

#include "support/LayerTest.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

struct SourceFile {
    std::string name;
    std::string content;
    mode_t mode = 0644;
};

class InstallerTest : public LayerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the files into the source folder and PACKING.LST as given.
    void makeSource(const std::vector<SourceFile>& files, const std::string& packingList);
    // nubrik, install and nubrik-help (programs, 1), nubrik.hlp and the list itself (0).
    void makeStandardSource();
    std::vector<SourceFile> standardFiles() const;

    using Step = std::function<void()>;
    // Runs Nubrik's install dialog. Each step runs when the dialog waits;
    // without steps: "From:" and "To:" filled with the test's folders, then OK.
    // A dialog still open after the steps is cancelled.
    int runInstallDialog(std::vector<Step> steps = {});
    HWND installDialog() const;
    Step fillFolders(const std::string& from, const std::string& to) const;
    Step press(int id) const;
    Step check(int id) const;

    // Queues the answers of the message boxes to come, in order.
    static void answer(std::initializer_list<int> answers);
    static std::vector<std::string> boxTexts();
    static std::string noProgramManagerText(const std::string& folder);

    static bool exists(const std::string& path);
    static mode_t permissions(const std::string& path);
    std::string winIni() const { return readFile(pathInWindowsDirectory("win.ini")); }
    std::string profileValue(const char* section, const char* key) const;

    std::string root;         // every folder of the test lies below it
    std::string source;       // the "From:" folder
    std::string destination;  // the "To:" folder, not there at the start
    std::string home;

private:
    std::string m_oldPath;
};
