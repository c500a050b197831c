// The Qt backend's tests run against one live backend on the display that
// scripts/test-desktop provides.
#include "DesktopBackend.h"

#include "qt/qt_backend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {
platform::Backend* theBackend = nullptr;
}

platform::Backend& desktopBackend() { return *theBackend; }

int main(int argc, char** argv)
{
    // With no display the backend must decline, so that the program falls
    // back to the headless backend instead of Qt ending the process.
    if (argc == 2 && std::strcmp(argv[1], "--expect-no-display") == 0)
        return createQtBackend(argc, argv) == nullptr ? 0 : 1;
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<platform::Backend> backend = createQtBackend(argc, argv);
    if (!backend) {
        std::fprintf(stderr, "no display: run the desktop tests through scripts/test-desktop\n");
        return 1;
    }
    theBackend = backend.get();
    const int result = RUN_ALL_TESTS();
    theBackend = nullptr;
    return result;
}
