// What a program is started with: the bytes are split at NULs into the
// backend choice, the show command another program hands on, and the help
// viewer's arguments (a help file's name and a topic). Each is read as the
// entry and the viewer read them, and must give a valid answer or none.
#include "BackendChoice.h"
#include "StartShowCommand.h"
#include "helpviewer/HelpFile.h"
#include "platform/Window.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0')
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    arguments.resize(std::max<size_t>(arguments.size(), 4));

    backendNamed(arguments[0]);

    setenv("NUBRIK_SHOW_COMMAND", arguments[1].c_str(), 1);
    int show = startShowCommand();
    if (show < SW_HIDE || show > SW_RESTORE || getenv("NUBRIK_SHOW_COMMAND"))
        std::abort();

    // The viewer's file argument names a file; only a regular one is read.
    // Names are kept inside a scratch folder of this process.
    std::string name = arguments[2];
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    LoadedHelpFile loaded = HelpFile::load("/tmp/nubrik-fuzz-missing-folder/" + name);
    if (loaded.problem != LoadedHelpFile::Problem::CannotOpen)
        std::abort();
    HelpFile file = HelpFile::parse(arguments[3]);
    file.find(arguments[2]);
    return 0;
}
