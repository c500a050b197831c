// The process entry of every program of the layer: choose the backend,
// prepare the layer, run the program's WinMain.
#include "headless/HeadlessBackendFactory.h"
#include "layer/Backend.h"
#include "layer/Layer.h"
#include "platform/Api.h"
#ifdef NUBRIK_WITH_QT
#include "qt/qt_backend.h"
#endif

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

[[maybe_unused]] bool headlessRequested()
{
    const char* choice = std::getenv("NUBRIK_BACKEND");
    return choice && std::strcmp(choice, "headless") == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<platform::Backend> backend;
#ifdef NUBRIK_WITH_QT
    if (!headlessRequested())
        backend = createQtBackend(argc, argv);
#endif
    if (!backend)
        backend = createHeadlessBackend();
    if (!backend) {
        std::fprintf(stderr, "%s: no display backend could be started\n", argv[0]);
        return 1;
    }
    // Number text is always the C locale's, whatever the desktop's locale.
    std::setlocale(LC_NUMERIC, "C");
    platform::initializeLayer(backend.get());

    platform::setCommandLineArguments(std::vector<std::string>(argv + 1, argv + argc));
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    int exitCode = WinMain(1, 0, commandLine.data(), SW_SHOWNORMAL);
    platform::shutdownLayer();
    return exitCode;
}
