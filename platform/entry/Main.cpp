// The process entry of every program of the layer: choose the backend,
// prepare the layer, join the session, run the program's WinMain.
//
// The session is reached (its server started when none runs) on a thread
// of its own while the backend starts (SessionStart.h). The show command the starter asked for comes
// in NUBRIK_SHOW_COMMAND (WinExec, the autostart launcher), and is not
// handed on to the programs this one starts.
//
// A program runs on the desktop unless NUBRIK_BACKEND=headless chooses the
// headless backend (BackendChoice.h). When the display cannot be opened it
// prints one line, "<program>: cannot open the display (<why>)", and ends
// with status 1 before Qt is started, so that Qt adds nothing to it.
#include "headless/HeadlessBackendFactory.h"
#include "layer/Backend.h"
#include "layer/Layer.h"
#include "platform/Api.h"
#ifdef NUBRIK_WITH_QT
#include "qt/DisplayProbe.h"
#include "qt/FontConfigurationLoad.h"
#include "qt/QtBackendFactory.h"
#endif

#include "BackendChoice.h"
#include "StartShowCommand.h"
#include "SessionStart.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string programName(const char* argv0)
{
    const std::string path = argv0 && *argv0 ? argv0 : "nubrik";
    return path.substr(path.find_last_of('/') + 1);
}

void complain(const std::string& program, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", program.c_str(), text.c_str());
}

std::unique_ptr<platform::Backend> startDesktop(int& argc, char** argv, const std::string& program,
                                                SessionStart& session)
{
#ifdef NUBRIK_WITH_QT
    if (std::optional<std::string> problem = displayProblem()) {
        complain(program, "cannot open the display (" + *problem + ")");
        return nullptr;
    }
    session.begin();
    // Loading the fonts' configuration is most of a start; it runs beside
    // Qt's start (the display's connection) and is done when this returns.
    FontConfigurationLoad fontConfiguration;
    std::unique_ptr<platform::Backend> backend = createQtBackend(argc, argv);
    if (!backend)
        complain(program, "cannot open the display");
    return backend;
#else
    (void)session;
    complain(program, "cannot open the display (built without the desktop backend; NUBRIK_BACKEND=headless runs "
                      "without one)");
    return nullptr;
#endif
}

std::unique_ptr<platform::Backend> startBackend(int& argc, char** argv, const std::string& program,
                                                SessionStart& session)
{
    const char* choice = std::getenv("NUBRIK_BACKEND");
    const std::optional<BackendKind> kind = backendNamed(choice ? choice : "");
    if (!kind) {
        complain(program, std::string("NUBRIK_BACKEND=") + choice + " names no backend (use qt or headless)");
        return nullptr;
    }
    if (*kind == BackendKind::Headless) {
        session.begin();
        return createHeadlessBackend();
    }
    return startDesktop(argc, argv, program, session);
}

std::string joinedArguments(int argc, char** argv)
{
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return commandLine;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string program = programName(argv[0]);
    const int showCommand = startShowCommand();
    SessionStart session;
    std::unique_ptr<platform::Backend> backend = startBackend(argc, argv, program, session);
    if (!backend)
        return 1;
    // Number text is always the C locale's, whatever the desktop's locale.
    std::setlocale(LC_NUMERIC, "C");
    platform::initializeLayer(backend.get());
    platform::useSession(session.take());
    if (showCommand != SW_SHOWNORMAL)
        platform::setStartupShowCommand(showCommand);

    platform::setCommandLineArguments(std::vector<std::string>(argv + 1, argv + argc));
    std::string commandLine = joinedArguments(argc, argv);
    int exitCode = WinMain(1, 0, commandLine.data(), showCommand);
    platform::shutdownLayer();
    return exitCode;
}
