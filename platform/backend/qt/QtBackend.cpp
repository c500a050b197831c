#include "qt/QtBackend.h"

#include "qt/DesktopNotification.h"
#include "qt/QtAccessibleBridge.h"
#include "qt/QtCanvas.h"
#include "qt/QtPrinter.h"
#include "qt/QtSurface.h"
#include "qt/WindowIconProperty.h"

#include "platform/Window.h"

#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <qguiapplication_platform.h>

#include <dlfcn.h>

#include <chrono>

namespace qtbackend {

using platform::Canvas;
using platform::FontMetrics;

namespace {

// However long the desktop takes to expose the first windows.
constexpr int kAccessibilityAtTheLatestMs = 1000;

QRect toQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QColor paletteColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case COLOR_WINDOW: return palette.color(QPalette::Base);
    case COLOR_WINDOWTEXT: return palette.color(QPalette::Text);
    case COLOR_MENU: return palette.color(QPalette::Window);
    case COLOR_MENUTEXT: return palette.color(QPalette::WindowText);
    case COLOR_BTNFACE:
    case COLOR_SCROLLBAR: return palette.color(QPalette::Button);
    case COLOR_BTNTEXT: return palette.color(QPalette::ButtonText);
    case COLOR_HIGHLIGHT:
    case COLOR_ACTIVECAPTION: return palette.color(QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_CAPTIONTEXT: return palette.color(QPalette::HighlightedText);
    case COLOR_GRAYTEXT: return palette.color(QPalette::Disabled, QPalette::Text);
    case COLOR_INACTIVECAPTIONTEXT: return palette.color(QPalette::Disabled, QPalette::WindowText);
    case COLOR_BTNSHADOW: return palette.color(QPalette::Dark);
    case COLOR_BTNHIGHLIGHT: return palette.color(QPalette::Light);
    case COLOR_WINDOWFRAME: return palette.color(QPalette::Shadow);
    case COLOR_INACTIVECAPTION:
    case COLOR_APPWORKSPACE:
    case COLOR_BACKGROUND: return palette.color(QPalette::Mid);
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER: return palette.color(QPalette::Window);
    default: return palette.color(QPalette::Window);
    }
}

QImage iconImage(int size, const std::uint32_t* argb)
{
    // Copied: the layer's pixels need not outlive the call.
    return QImage(reinterpret_cast<const uchar*>(argb), size, size, size * 4, QImage::Format_ARGB32).copy();
}

}  // namespace

QtBackend::QtBackend(std::unique_ptr<QGuiApplication> application) : m_application(std::move(application))
{
    m_measuringImage = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
    if (auto* x11 = m_application->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection())
        m_iconProperty = std::make_unique<WindowIconProperty>(x11->connection());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        m_measuringImage.setDotsPerMeterX(qRound(screen->logicalDotsPerInchX() / 0.0254));
        m_measuringImage.setDotsPerMeterY(qRound(screen->logicalDotsPerInchY() / 0.0254));
    }
    // What assistive technology asks for is posted to the program's queue,
    // which counts as input arriving.
    m_accessibility = std::make_unique<QtAccessibleBridge>([this](HWND hwnd) -> QWindow* { return surface(hwnd); },
                                                           [this] { ++m_delivered; });
    m_accessibility->install();
    // Only wakes a wait with a time limit when nothing else comes; kept
    // rather than made for each wait, as a key arrives in one.
    m_waitEnd.setSingleShot(true);
    m_waitEnd.setTimerType(Qt::PreciseTimer);
    // A window the desktop never exposes must not keep assistive
    // technology away for long.
    m_accessibilityAtTheLatest.setSingleShot(true);
    m_accessibilityAtTheLatest.setInterval(kAccessibilityAtTheLatestMs);
    QObject::connect(&m_accessibilityAtTheLatest, &QTimer::timeout, [this] { startAccessibility(); });
    m_accessibilityAtTheLatest.start();
}

QtBackend::~QtBackend()
{
    m_measuringCanvas.reset();
    m_surfaces.clear();
}

platform::AccessibleListener* QtBackend::accessibleListener() { return m_accessibility.get(); }

QtSurface* QtBackend::surface(HWND window) const
{
    auto it = m_surfaces.find(window);
    return it == m_surfaces.end() ? nullptr : it->second.get();
}

// Reaching the desktop's accessibility bus costs the main thread a blocking
// connection to the session bus (about 1.5 ms at start-up); it waits until
// the program's first frames are on the screen.
void QtBackend::startAccessibilityOnceShown()
{
    if (m_accessibilityStarted)
        return;
    for (const auto& [hwnd, s] : m_surfaces)
        if (s->awaitsFirstFrame())
            return;
    startAccessibility();
}

void QtBackend::startAccessibility()
{
    if (m_accessibilityStarted)
        return;
    m_accessibilityStarted = true;
    m_accessibilityAtTheLatest.stop();
    m_accessibility->startListening();
}

void QtBackend::deliver(const platform::InputEvent& event)
{
    ++m_delivered;
    // Activating a window also raises it, whether the layer asked for it
    // (Qt activates a window that is not mapped yet only once it is) or
    // the user clicked it: what it owns comes back above it.
    if (event.kind == platform::InputEvent::Kind::Activated)
        raiseOwnedSurfaces(event.surface);
    if (m_sink)
        m_sink->deliver(event);
}

// --- Metrics and palette -------------------------------------------------------------

// The layer asks for these on every layout and menu-bar measurement;
// measuring the 52 letters each time cost more than the rest of start-up.
FontMetrics QtBackend::uiFontMetrics()
{
    const QFont font = CanvasFonts::uiFont();
    if (!m_uiMetrics || m_uiMetricsFont != font) {
        m_uiMetrics = metricsOf(font, nullptr);
        m_uiMetricsFont = font;
    }
    return *m_uiMetrics;
}

// Window managers draw the caption in a bold face of about the UI font's
// size, beside an icon and three buttons with room around each: some nine
// lines of the UI font in all in openbox's default theme. What a theme
// really uses is not known here, so this errs on the wide side.
int QtBackend::captionWidth(const std::string& caption)
{
    QFont bold = CanvasFonts::uiFont();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int decorations = 9 * metrics.height();
    return metrics.horizontalAdvance(QString::fromStdString(caption)) + decorations;
}

SIZE QtBackend::screenSize()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return SIZE{1024, 768};
    return SIZE{screen->size().width(), screen->size().height()};
}

std::vector<RECT> QtBackend::screenRects()
{
    std::vector<RECT> screens;
    QList<QScreen*> all = QGuiApplication::screens();
    // The primary screen comes first.
    if (QScreen* primary = QGuiApplication::primaryScreen(); primary && all.removeOne(primary))
        all.prepend(primary);
    for (QScreen* screen : all) {
        const QRect area = screen->geometry();
        screens.push_back(RECT { area.left(), area.top(), area.left() + area.width(), area.top() + area.height() });
    }
    return screens.empty() ? platform::Backend::screenRects() : screens;
}

COLORREF QtBackend::systemColor(int index) { return toColorRef(paletteColor(index)); }

Canvas* QtBackend::measuringCanvas()
{
    if (!m_measuringCanvas)
        m_measuringCanvas = std::make_unique<QtCanvas>(&m_measuringImage, CanvasFonts::desktop(), platform::FontRole::Ui);
    return m_measuringCanvas.get();
}

// --- Surfaces ----------------------------------------------------------------------

void QtBackend::createSurface(HWND window, const platform::SurfaceInfo& info)
{
    destroySurface(window);
    QtSurface* owner = info.owner ? surface(info.owner) : nullptr;
    m_surfaces[window] = std::make_unique<QtSurface>(window, info, owner,
                                                     [this](const platform::InputEvent& event) { deliver(event); });
}

void QtBackend::destroySurface(HWND window)
{
    auto it = m_surfaces.find(window);
    if (it == m_surfaces.end())
        return;
    // Windows it owns keep living without it.
    for (auto& [hwnd, other] : m_surfaces) {
        if (other->owner() == window)
            other->forgetOwner();
        if (other->transientParent() == it->second.get())
            other->setTransientParent(nullptr);
    }
    m_surfaces.erase(it);
}

// An owned window is transient for its owner's native window, so that the
// window manager keeps it above the owner. The owner's native window is made
// now if it has not been shown yet: the start-up box is shown before the
// main window, and without a native owner Qt would make it transient for the
// whole program only, which lets the main window cover it.
void QtBackend::attachToOwner(QtSurface& owned)
{
    QtSurface* owner = owned.owner() ? surface(owned.owner()) : nullptr;
    if (!owner)
        return;
    owner->create();
    if (owned.transientParent() != owner)
        owned.setTransientParent(owner);
}

// Raising only: the keyboard stays with the window the layer activated.
void QtBackend::raiseOwnedSurfaces(HWND owner)
{
    for (auto& [hwnd, other] : m_surfaces)
        if (other->owner() == owner && other->isVisible())
            other->raise();
}

void QtBackend::showSurface(HWND window, bool visible, bool activate)
{
    QtSurface* s = surface(window);
    if (!s)
        return;
    if (!visible) {
        s->hideByLayer();
        return;
    }
    attachToOwner(*s);
    if (activate)
        dropActivationsOnceShown();
    s->showByLayer(activate);
    raiseOwnedSurfaces(window);
}

void QtBackend::moveSurface(HWND window, const RECT& screenRect)
{
    if (QtSurface* s = surface(window))
        s->setLayerGeometry(toQRect(screenRect));
}

void QtBackend::setSurfaceTitle(HWND window, const std::string& title)
{
    if (QtSurface* s = surface(window))
        s->setTitle(QString::fromStdString(title));
}

void QtBackend::setSurfaceTopmost(HWND window, bool topmost)
{
    if (QtSurface* s = surface(window))
        s->setTopmost(topmost);
}

void QtBackend::setSurfaceSizeHints(HWND window, const platform::SizeHints& hints)
{
    if (QtSurface* s = surface(window))
        s->setSizeHints(hints);
}

void QtBackend::setSurfaceMinimized(HWND window, bool minimized)
{
    if (QtSurface* s = surface(window))
        s->setMinimizedByLayer(minimized);
}

void QtBackend::setSurfaceEnabled(HWND window, bool enabled)
{
    if (QtSurface* s = surface(window))
        s->setInputEnabled(enabled);
}

void QtBackend::setSurfaceIcon(HWND window, const std::vector<std::pair<int, const std::uint32_t*>>& sizes)
{
    QtSurface* s = surface(window);
    if (!s)
        return;
    // On X11 the window manager gets the layer's pixels as they are; the
    // native window is made now when it has not been shown yet.
    if (m_iconProperty) {
        m_iconProperty->set(static_cast<xcb_window_t>(s->winId()), sizes);
        return;
    }
    QIcon icon;
    for (const auto& [size, pixels] : sizes)
        if (size > 0 && pixels)
            icon.addPixmap(QPixmap::fromImage(iconImage(size, pixels)));
    s->setIcon(icon);
}

void QtBackend::activateSurface(HWND window)
{
    QtSurface* s = surface(window);
    if (!s || !s->isVisible())
        return;
    s->raise();
    dropActivationsOnceShown();
    s->activateByLayer();
    raiseOwnedSurfaces(window);
}

// Only the last window the layer activated is asked for once it is shown.
void QtBackend::dropActivationsOnceShown()
{
    for (auto& [hwnd, s] : m_surfaces)
        s->dropActivationOnceShown();
}

void QtBackend::setCursorShape(HWND window, int cursorId)
{
    if (QtSurface* s = surface(window))
        s->setCursorShape(cursorId);
}

// --- Painting ----------------------------------------------------------------------

Canvas* QtBackend::beginPaint(HWND window)
{
    QtSurface* s = surface(window);
    return s ? s->beginPaint() : nullptr;
}

void QtBackend::endPaint(HWND window, const RECT& dirty)
{
    if (QtSurface* s = surface(window))
        s->endPaint(toQRect(dirty));
}

void QtBackend::showPainted(HWND window)
{
    if (QtSurface* s = surface(window))
        s->flushPainted();
}

// --- Waiting and time -----------------------------------------------------------------

// The layer waits once its queue is empty, so everything a message painted
// is on the screen before the wait: a key's repaint does not wait for
// Qt's update timer (5 ms).
void QtBackend::waitForInput(int timeoutMs)
{
    for (auto& [hwnd, s] : m_surfaces)
        s->flushPainted();
    if (timeoutMs != 0)
        startAccessibilityOnceShown();
    const std::uint64_t before = m_delivered;
    if (timeoutMs == 0) {
        pollInput();
        return;
    }
    QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs));
    while (m_delivered == before && !deadline.hasExpired()) {
        if (!deadline.isForever())
            m_waitEnd.start(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        finishSurfacesTurn();
    }
    if (m_waitEnd.isActive())
        m_waitEnd.stop();
}

void QtBackend::pollInput()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    finishSurfacesTurn();
}

void QtBackend::finishSurfacesTurn()
{
    for (auto& [hwnd, s] : m_surfaces)
        s->finishTurn();
}

void QtBackend::watchDescriptor(int descriptor)
{
    m_watched.reset();
    if (descriptor < 0)
        return;
    m_watched = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    // The core reads the socket once the wait is over; the notice only ends it.
    QObject::connect(m_watched.get(), &QSocketNotifier::activated, [this] { ++m_delivered; });
}

std::uint32_t QtBackend::tickCount()
{
    // The steady clock counts from boot on Linux, as tick counts did.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void QtBackend::beep(UINT)
{
    // QtGui has no bell of its own; on X11 the display's bell is rung
    // through the connection Qt already holds, using the xcb library Qt
    // loaded, so nothing new is linked.
    auto* x11 = m_application->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    static void* xcb = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!xcb)
        return;
    using BellFunction = unsigned (*)(xcb_connection_t*, std::int8_t);
    using FlushFunction = int (*)(xcb_connection_t*);
    auto bell = reinterpret_cast<BellFunction>(::dlsym(xcb, "xcb_bell"));
    auto flush = reinterpret_cast<FlushFunction>(::dlsym(xcb, "xcb_flush"));
    if (bell && flush) {
        bell(x11->connection(), 0);
        flush(x11->connection());
    }
}

// --- Clipboard, printers, programs -----------------------------------------------------

void QtBackend::publishClipboard(const std::vector<platform::ClipboardItem>& items) { m_clipboard.publish(items); }

bool QtBackend::fetchClipboard(const std::vector<std::string>& wanted, const platform::ClipboardReader& read)
{
    return m_clipboard.fetch(wanted, read);
}

bool QtBackend::clipboardHasText() { return m_clipboard.hasText(); }

std::unique_ptr<platform::PrinterDevice> QtBackend::createPrinter(const std::string& driver, const std::string& device,
                                                                  const std::string& port)
{
    const QString name = QString::fromStdString(driver).trimmed();
    if (name.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0)
        return std::make_unique<QtPrinter>(QtPrinter::Destination::PdfPort, device, port);
    if (name.compare(QLatin1String("CUPS"), Qt::CaseInsensitive) == 0)
        return std::make_unique<QtPrinter>(QtPrinter::Destination::PrintQueue, device, port);
    return nullptr;
}

bool QtBackend::announceWrittenFile(const std::string& path)
{
    return notifyFileWritten(QString::fromStdString(path));
}

bool QtBackend::launchProgram(const std::vector<std::string>& argv, int)
{
    if (argv.empty() || argv.front().empty())
        return false;
    QStringList arguments;
    for (std::size_t i = 1; i < argv.size(); ++i)
        arguments << QString::fromStdString(argv[i]);
    return QProcess::startDetached(QString::fromStdString(argv.front()), arguments);
}

}  // namespace qtbackend
