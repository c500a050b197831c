// nubrik-load [<Windows directory>]: run at login by the layer's autostart
// entry. Starts the programs that win.ini's load= line names, each
// minimised and without the focus, and ends; a name that is no executable
// file is skipped with a line on standard error. The Windows directory is
// the one the entry was written for, and the programs started get it too.
#include "login/LoadLine.h"
#include "system/LoadLineEntries.h"
#include "system/ProfileFile.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: nubrik-load [<Windows directory>]\n");
        return 2;
    }
    if (argc == 2)
        ::setenv("WINDIR", argv[1], 1);
    const auto winIni = platform::ProfileFile::named(nullptr);
    if (!winIni) {
        std::fprintf(stderr, "nubrik-load: there is no Windows directory\n");
        return 1;
    }
    const std::string line = winIni->load()->value("windows", "load").value_or("");
    int failures = 0;
    for (const std::string& name : platform::loadLineEntries(line)) {
        const std::optional<std::string> program = loadLineProgram(name);
        if (!program) {
            std::fprintf(stderr, "nubrik-load: %s is not an executable file; skipped\n", name.c_str());
            ++failures;
        } else if (!startMinimised(*program)) {
            std::fprintf(stderr, "nubrik-load: %s could not be started\n", program->c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
