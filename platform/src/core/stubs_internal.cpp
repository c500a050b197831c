// Placeholders for the core's internal calls (internal.h, backend.h) not yet implemented.
#include "internal.h"

namespace platform {
namespace {
// Borrowed, not owned: nothing here deletes it. Null until setBackend or initializeLayer stores
// one.
Backend* currentBackend = nullptr;
}
Backend& backend() { return *currentBackend; }
void setBackend(Backend* b) { currentBackend = b; }
bool hasBackend() { return currentBackend != nullptr; }
void initializeLayer(Backend* b) { setBackend(b); }
void shutdownLayer() {}
// The PaintTarget is not filled in, so callers must check the result before using it.
bool paintTargetFor(HWND, bool, PaintTarget*) { return false; }
void redrawTreeNow(HWND) {}
void registerDialogClass() {}
int menuBarHeight(HWND) { return 0; }
void paintMenuBar(HWND, HDC, const RECT&) {}
void menuBarMouseDown(HWND, POINT) {}
void enterMenuLoop(HWND, WORD) {}
// Stays false even after enterMenuLoop, which returns immediately.
bool menuLoopActive() { return false; }
void cancelMenuLoop() {}
}  // namespace platform
