// The headless backend: no display, a virtual clock, scripted message boxes
// and images instead of windows.
//
// Supports: surfaces as images (8 x 16 bitmap font), a 1024 x 768 screen,
// a virtual clock, recorded beeps, message boxes answered from a queue or
// an unexpected-box handler, an idle handler for GetMessage's waits.
// Services (clipboard, printers, programs) come from HeadlessServices.h.
#pragma once

#include "layer/Backend.h"
#include "headless/HeadlessServices.h"
#include "headless/HeadlessSurface.h"
#include "platform/Headless.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace headless {

class HeadlessBackend : public platform::Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    // Backend
    const char* name() const override { return "headless"; }
    platform::FontMetrics uiFontMetrics() override;
    void setDialogFontCell(int averageCharWidth, int height);
    SIZE screenSize() override { return SIZE { 1024, 768 }; }
    std::vector<RECT> screenRects() override;
    void setScreens(std::vector<RECT> screens) { m_screens = std::move(screens); }
    COLORREF systemColor(int index) override;
    platform::Canvas* measuringCanvas() override { return &m_measuring; }
    void createSurface(HWND window, const platform::SurfaceInfo& info) override;
    void destroySurface(HWND window) override;
    void showSurface(HWND window, bool visible, bool activate) override;
    void moveSurface(HWND window, const RECT& screenRect) override;
    void setSurfaceTitle(HWND window, const std::string& title) override;
    void setSurfaceTopmost(HWND window, bool topmost) override;
    void setSurfaceSizeHints(HWND window, const platform::SizeHints& hints) override;
    void setSurfaceMinimized(HWND window, bool minimized) override;
    void setSurfaceEnabled(HWND window, bool enabled) override;
    void setSurfaceIcon(HWND window, const std::vector<std::pair<int, const std::uint32_t*>>& sizes) override;
    void activateSurface(HWND window) override;
    void setCursorShape(HWND window, int cursorId) override;
    platform::Canvas* beginPaint(HWND window) override;
    void endPaint(HWND window, const RECT& dirty) override;
    void showPainted(HWND window) override;
    void setInputSink(platform::InputSink* sink) override { m_sink = sink; }
    void waitForInput(int timeoutMs) override;
    void watchDescriptor(int descriptor) override;
    std::uint32_t tickCount() override;
    void yieldAfterEmptyPeek() override { ++m_clock; }
    void beep(UINT type) override { m_beeps.push_back(type); }
    std::optional<int> answerMessageBox(const platform::MessageBoxRecord& box) override;
    void publishClipboard(const std::vector<platform::ClipboardItem>& items) override;
    bool fetchClipboard(const std::vector<std::string>& wanted, const platform::ClipboardReader& read) override;
    bool clipboardHasText() override;
    std::unique_ptr<platform::PrinterDevice> createPrinter(const std::string& driver, const std::string& device,
                                                           const std::string& port) override;
    bool launchProgram(const std::vector<std::string>& argv, int showCommand) override;
    // A test's layer (install()) records the programs it would start; a
    // program run headless starts them.
    bool recordsProgramStarts() const override { return m_recordsProgramStarts; }
    void setRecordsProgramStarts(bool records) { m_recordsProgramStarts = records; }
    // A program run headless (NUBRIK_BACKEND=headless) has no test to drive
    // its clock or its input: it lives on real time, and when nothing can
    // come any more (its session gone) it waits until it is ended.
    void runOnRealTime();

    // What the test hooks reach.
    void deliver(const platform::InputEvent& event);
    void advanceClock(unsigned milliseconds) { m_clock += milliseconds; }
    HeadlessSurface* surface(HWND window);
    std::deque<int>& queuedAnswers() { return m_answers; }
    std::vector<MessageBoxCall>& messageBoxes() { return m_boxes; }
    std::vector<UINT>& beeps() { return m_beeps; }
    void setUnexpectedMessageBoxHandler(std::function<int(const MessageBoxCall&)> handler);
    void setIdleHandler(std::function<bool()> handler) { m_idle = std::move(handler); }
    ServiceRecords& services() { return m_services; }

private:
    // The old system font's cell: dialog base units come out at 8 x 16.
    int m_fontCellWidth = 8;
    int m_fontCellHeight = 16;
    std::map<HWND, std::unique_ptr<HeadlessSurface>> m_surfaces;
    headless::ImageCanvas m_measuring { 1, 1 };
    platform::InputSink* m_sink { nullptr };
    std::uint32_t m_clock { 1000 };
    // A program in a session waits for the other programs for real, so its
    // clock runs on real time from then on (m_clock plus the time since).
    int m_watched { -1 };
    bool m_recordsProgramStarts { false };
    bool m_onRealTime { false };
    std::optional<std::int64_t> m_realTimeSince;
    std::vector<UINT> m_beeps;
    std::deque<int> m_answers;
    std::vector<RECT> m_screens;  // empty: the one screen of screenSize()
    std::vector<MessageBoxCall> m_boxes;
    std::function<int(const MessageBoxCall&)> m_unexpectedBox;
    std::function<bool()> m_idle;
    ServiceRecords m_services;
};

// The backend install() put in place, or the one a program started with
// NUBRIK_BACKEND=headless runs on; null before.
HeadlessBackend* currentBackend();

}  // namespace headless
