// The layer's life: initializeLayer, shutdownLayer and the backend in use.
#include "core/CoreState.h"

#include "internal.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace platform {

namespace {

Backend* g_backend = nullptr;
std::unique_ptr<CoreState> g_core;

}  // namespace

CoreState& core()
{
    if (!g_core)
        g_core = std::make_unique<CoreState>();
    return *g_core;
}

void resetCore() { g_core = std::make_unique<CoreState>(); }

Backend& backend()
{
    if (!g_backend) {
        std::fprintf(stderr, "platform: no backend installed (initializeLayer was not called)\n");
        std::abort();
    }
    return *g_backend;
}

void setBackend(Backend* b) { g_backend = b; }
bool hasBackend() { return g_backend != nullptr; }

void initializeLayer(Backend* b)
{
    if (hasBackend())
        shutdownLayer();
    setBackend(b);
    resetCore();
    b->setInputSink(&core().input);
    registerBuiltinControls();
    registerDialogClass();
}

void shutdownLayer()
{
    if (!g_core)
        return;
    // Destroying a window may destroy others (children, owned windows), so
    // take the first remaining top-level window each time.
    for (int guard = 0; guard < 0x10000 && !core().windows.topLevels().empty(); ++guard)
        DestroyWindow(core().windows.topLevels().front());
    shutdownDialogsAndMenus();
    if (hasBackend())
        backend().setInputSink(nullptr);
    g_core.reset();
}

}  // namespace platform
