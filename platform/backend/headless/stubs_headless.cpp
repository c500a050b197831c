// Placeholders for the headless backend (surfaces, clock, input, boxes) not yet implemented.
#include "headless/headless_backend.h"
#include "platform/headless.h"

// Gives a null pointer, so a caller has to test the result before calling through it.
std::unique_ptr<platform::Backend> createHeadlessBackend() { return nullptr; }

namespace headless {
void install() {}
void answerNextMessageBox(int) {}
// The handler is dropped on return and never called; setIdleHandler below treats its argument the
// same way.
void setUnexpectedMessageBoxHandler(std::function<int(const MessageBoxCall&)>) {}
// The list is a local static so that the returned reference stays valid after the call. Nothing
// here adds to it, so it reads as empty; beeps() works likewise.
const std::vector<MessageBoxCall>& messageBoxes() { static std::vector<MessageBoxCall> v; return v; }
void clearMessageBoxes() {}
const std::vector<UINT>& beeps() { static std::vector<UINT> v; return v; }
void clearBeeps() {}
void advanceClock(unsigned) {}
void pumpMessages() {}
void setIdleHandler(std::function<bool()>) {}
void pressKey(unsigned, unsigned, std::u32string) {}
void keyDown(unsigned, unsigned, std::u32string) {}
void keyUp(unsigned, unsigned) {}
void typeText(std::string_view) {}
void click(HWND, POINT, unsigned) {}
void doubleClick(HWND, POINT, unsigned) {}
void mouseDown(HWND, POINT, unsigned) {}
void mouseMove(HWND, POINT, unsigned) {}
void mouseUp(HWND, POINT, unsigned) {}
void resizeByUser(HWND, int, int) {}
void closeByUser(HWND) {}
void minimizeByUser(HWND) {}
void restoreByUser(HWND) {}
Image paintWindow(HWND) { return {}; }
bool isTopmost(HWND) { return false; }
bool surfaceExists(HWND) { return false; }
SizeLimits sizeHints(HWND) { return {}; }
}  // namespace headless
