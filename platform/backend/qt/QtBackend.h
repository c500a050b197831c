// The Backend on a real desktop, through Qt 6 (QtGui only).
#pragma once

#include "layer/Backend.h"
#include "qt/QtClipboard.h"
#include "qt/WindowIconProperty.h"
#include "system/DesktopPrinter.h"

#include <QFont>
#include <QImage>
#include <QSocketNotifier>
#include <QTimer>

#include <map>
#include <optional>
#include <memory>

// Puts the layer's windows, input, painting and desktop services on Qt. Window handles lead to
// QtSurface objects through one map, and window calls for an unknown handle do nothing or return
// null. Surfaces report input to deliver, which counts it, raises owned windows on an activation
// and passes it to the sink. waitForInput flushes what was painted, then runs Qt's events until
// that count changes or the time is up.
class QGuiApplication;

namespace qtbackend {

class QtAccessibleBridge;
class QtCanvas;
class QtSurface;

class QtBackend final : public platform::Backend {
public:
    explicit QtBackend(std::unique_ptr<QGuiApplication> application);
    ~QtBackend() override;

    // Backend
    const char* name() const override { return "qt"; }
    platform::FontMetrics uiFontMetrics() override;
    int captionWidth(const std::string& caption) override;
    SIZE screenSize() override;
    std::vector<RECT> screenRects() override;
    COLORREF systemColor(int index) override;
    platform::Canvas* measuringCanvas() override;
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
    // Zero polls once without blocking, and a negative limit waits until input comes.
    void waitForInput(int timeoutMs) override;
    void pollInput() override;
    void watchDescriptor(int descriptor) override;
    // Milliseconds cut to 32 bits, so the count wraps to zero every 2^32 ms, about 49.7 days.
    std::uint32_t tickCount() override;
    void beep(UINT type) override;
    std::optional<int> answerMessageBox(const platform::MessageBoxRecord&) override { return std::nullopt; }
    void publishClipboard(const std::vector<platform::ClipboardItem>& items) override;
    bool fetchClipboard(const std::vector<std::string>& wanted, const platform::ClipboardReader& read) override;
    bool clipboardHasText() override;
    // The driver name is trimmed and compared without case: " pdf " selects the PDF port, "cups" a
    // print queue, and other names give null.
    std::unique_ptr<platform::PrinterDevice> createPrinter(const std::string& driver, const std::string& device,
                                                           const std::string& port) override;
    bool announceWrittenFile(const std::string& path) override;
    bool launchProgram(const std::vector<std::string>& argv, int showCommand) override;
    std::string defaultPrinterEntry() override { return platform::desktopPrinterEntry(); }
    platform::AccessibleListener* accessibleListener() override;

private:
    QtSurface* surface(HWND window) const;
    void attachToOwner(QtSurface& owned);
    void raiseOwnedSurfaces(HWND owner);
    // Runs before a new activation is requested: it drops the pending one on every surface, the
    // target included.
    void dropActivationsOnceShown();
    void finishSurfacesTurn();
    void deliver(const platform::InputEvent& event);
    void startAccessibilityOnceShown();
    void startAccessibility();

    // Declared first so that it is destroyed last: Qt hands the clipboard
    // to the desktop's clipboard manager when the application goes.
    std::unique_ptr<QGuiApplication> m_application;
    std::map<HWND, std::unique_ptr<QtSurface>> m_surfaces;
    platform::InputSink* m_sink = nullptr;
    // A wait compares this with its value at entry, so whatever is to end a wait must raise it.
    std::uint64_t m_delivered = 0;
    // The session's socket: its input ends a wait like the desktop's.
    std::unique_ptr<QSocketNotifier> m_watched;
    // Event processing may block until something arrives, so a limited wait starts this with the
    // time left, at least 1 ms; without it the deadline could pass unnoticed.
    QTimer m_waitEnd;
    QtClipboard m_clipboard;
    std::unique_ptr<WindowIconProperty> m_iconProperty;  // on X11
    QImage m_measuringImage;
    std::optional<platform::FontMetrics> m_uiMetrics;
    QFont m_uiMetricsFont;
    // Made on first use with a pointer to m_measuringImage, so the destructor drops it while the
    // image still exists.
    std::unique_ptr<QtCanvas> m_measuringCanvas;
    std::unique_ptr<QtAccessibleBridge> m_accessibility;
    bool m_accessibilityStarted = false;
    QTimer m_accessibilityAtTheLatest;
};

}  // namespace qtbackend
