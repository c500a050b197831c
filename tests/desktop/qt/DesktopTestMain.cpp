// The Qt backend's tests run against one live backend on the display that
// scripts/test-desktop provides.
#include "DesktopBackend.h"

#include "qt/qt_backend.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {
platform::Backend* theBackend = nullptr;
}

platform::Backend& desktopBackend() { return *theBackend; }

int main(int argc, char** argv)
{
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
