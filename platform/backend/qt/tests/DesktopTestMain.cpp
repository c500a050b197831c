// The Qt backend's tests run against one live backend on the display that
// scripts/test-desktop provides.
#include "DesktopBackend.h"

#include "qt/DisplayProbe.h"
#include "qt/QtBackendFactory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {
platform::Backend* theBackend = nullptr;
}

platform::Backend& desktopBackend() { return *theBackend; }

int main(int argc, char** argv)
{
    // A display that does not answer must be found out before Qt starts,
    // so that the program can say so instead of Qt ending the process.
    if (argc == 2 && std::strcmp(argv[1], "--expect-no-display") == 0)
        return displayProblem() ? 0 : 1;
    testing::InitGoogleTest(&argc, argv);
    if (displayProblem()) {
        std::fprintf(stderr, "no display: run the desktop tests through scripts/test-desktop\n");
        return 1;
    }
    std::unique_ptr<platform::Backend> backend = createQtBackend(argc, argv);
    theBackend = backend.get();
    const int result = RUN_ALL_TESTS();
    theBackend = nullptr;
    return result;
}
