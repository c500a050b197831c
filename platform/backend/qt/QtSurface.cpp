#include "qt/QtSurface.h"

#include <QAccessible>

#include "qt/QtKeyMap.h"

#include "platform/Window.h"

#include <QCursor>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QStyleHints>
#include <QWheelEvent>
#include <qguiapplication_platform.h>

#include <cmath>
#include <cstring>

namespace qtbackend {

QAccessibleInterface* QtSurface::accessibleRoot() const
{
    return QAccessible::queryAccessibleInterface(const_cast<QtSurface*>(this));
}

using platform::InputEvent;
using Kind = platform::InputEvent::Kind;

namespace {

// Qt's "no limit" for a window's maximum size.
constexpr int kNoLimit = (1 << 24) - 1;
// How far the pointer may move between the two presses of a double click.
constexpr int kDoubleClickSlop = 4;
// How long a window manager may take to give the window the size the
// layer asked for before the size it has counts as the manager's answer.
constexpr int kSettleMs = 600;
// A resize by the user is reported once its size has held this long: the
// manager's state (maximised or not) arrives just after its new size.
constexpr int kResizeReportMs = 30;
const Qt::WindowStates kGrownStates = Qt::WindowMaximized | Qt::WindowFullScreen;

Qt::WindowFlags flagsFor(const platform::SurfaceInfo& info)
{
    switch (info.kind) {
    case platform::SurfaceKind::Popup:
        // Keyboard focus stays with the window whose menu is open: the
        // layer's menu loop reads the keys from there.
        return Qt::Popup | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint;
    case platform::SurfaceKind::Dialog:
        // A dialog is neither minimised nor maximised on its own: it
        // belongs to its owner.
        return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
               | Qt::WindowCloseButtonHint;
    case platform::SurfaceKind::Main: break;
    }
    // The window manager offers only the buttons the window's style has:
    // with the customize hint Qt asks for exactly these and no others.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint;
    if (info.minimizable)
        flags |= Qt::WindowMinimizeButtonHint;
    if (info.maximizable)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

platform::MouseButton toButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return platform::MouseButton::Left;
    case Qt::RightButton: return platform::MouseButton::Right;
    case Qt::MiddleButton: return platform::MouseButton::Middle;
    default: return platform::MouseButton::None;
    }
}

POINT toPoint(const QPointF& p) { return POINT{static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))}; }

}  // namespace

QtSurface::QtSurface(HWND hwnd, const platform::SurfaceInfo& info, QWindow* owner, DeliverFunction deliver)
    : m_hwnd(hwnd), m_owner(info.owner), m_kind(info.kind), m_resizable(info.resizable),
      m_maximizable(info.kind == platform::SurfaceKind::Main && info.maximizable), m_deliver(std::move(deliver)),
      m_store(this)
{
    setSurfaceType(QSurface::RasterSurface);
    setFlags(flagsFor(info));
    if (owner)
        setTransientParent(owner);
    setTitle(QString::fromStdString(info.title));
    m_known = QRect(info.rect.left, info.rect.top, info.rect.right - info.rect.left, info.rect.bottom - info.rect.top);
    m_confirmed = m_known.size();
    fixSizeUnlessResizable(m_known.size());
    setGeometry(m_known);
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    QObject::connect(&m_settle, &QTimer::timeout, this, [this] { settleLayerGeometry(); });
    m_resizeReport.setSingleShot(true);
    QObject::connect(&m_resizeReport, &QTimer::timeout, this, [this] {
        if (size() != m_known.size())
            reportResize();
    });
}

QtSurface::~QtSurface()
{
    m_canvas.reset();
}

void QtSurface::fixSizeUnlessResizable(const QSize& size)
{
    if (m_resizable || m_kind == platform::SurfaceKind::Popup)
        return;
    setMinimumSize(size);
    setMaximumSize(size);
}

void QtSurface::setLayerGeometry(const QRect& rect)
{
    m_known = rect;
    fixSizeUnlessResizable(rect.size());
    if (m_resizable && handle() && isVisible() && rect.size() != m_confirmed) {
        m_geometryPending = true;
        relaxSizeHintsFor(rect.size());
        m_settle.start();
    }
    if (geometry() != rect)
        setGeometry(rect);
    ensureImage();
    keepCaptionOnScreen();
}

// The layer places the area below the caption, so a window put at the top
// of the screen would have its caption above it, out of reach. It moves
// down just enough, and the layer hears of it as a move.
void QtSurface::keepCaptionOnScreen()
{
    if (m_kind == platform::SurfaceKind::Popup || !isExposed() || !screen())
        return;
    const QMargins frame = frameMargins();
    const QRect available = screen()->availableGeometry();
    QPoint at = position();
    at.setY(std::max(at.y(), available.top() + frame.top()));
    at.setX(std::max(at.x(), available.left() + frame.left()));
    if (at != position())
        setPosition(at);
}

void QtSurface::setSizeHints(const platform::SizeHints& hints)
{
    if (!m_resizable)
        return;
    m_hints = hints;
    m_hasHints = true;
    if (m_geometryPending)
        relaxSizeHintsFor(m_known.size());
    else
        applySizeHints(hints);
}

// Hints under which the window's size now and the size asked for are both
// valid, so that the window manager changes neither.
void QtSurface::relaxSizeHintsFor(const QSize& target)
{
    const QSize low = target.boundedTo(m_confirmed);
    const QSize high = target.expandedTo(m_confirmed);
    platform::SizeHints relaxed = m_hints;
    relaxed.minWidth = m_hasHints ? std::min(m_hints.minWidth, low.width()) : low.width();
    relaxed.minHeight = m_hasHints ? std::min(m_hints.minHeight, low.height()) : low.height();
    if (relaxed.maxWidth > 0)
        relaxed.maxWidth = std::max(relaxed.maxWidth, high.width());
    if (relaxed.maxHeight > 0)
        relaxed.maxHeight = std::max(relaxed.maxHeight, high.height());
    relaxed.heightStep = 0;
    applySizeHints(relaxed);
}

void QtSurface::settleLayerGeometry()
{
    if (!m_geometryPending)
        return;
    m_geometryPending = false;
    m_settle.stop();
    if (m_hasHints)
        applySizeHints(m_hints);
    // The manager kept another size: the layer lays the window out for it.
    if (m_confirmed != m_known.size() && m_confirmed.isValid())
        reportResize();
}

void QtSurface::applySizeHints(const platform::SizeHints& hints)
{
    setMinimumSize(QSize(hints.minWidth, hints.minHeight));
    setMaximumSize(QSize(hints.maxWidth > 0 ? hints.maxWidth : kNoLimit, hints.maxHeight > 0 ? hints.maxHeight : kNoLimit));
    if (hints.heightStep > 0) {
        setBaseSize(QSize(hints.minWidth, hints.baseHeight));
        setSizeIncrement(QSize(1, hints.heightStep));
    } else {
        setBaseSize(QSize());
        setSizeIncrement(QSize());
    }
}

void QtSurface::setTopmost(bool topmost)
{
    if (flags().testFlag(Qt::WindowStaysOnTopHint) == topmost)
        return;
    // On X11 Qt hands the change of a mapped window to the window manager
    // as its "above" state, so the window need not be shown again (which
    // would restore it when minimised).
    setFlag(Qt::WindowStaysOnTopHint, topmost);
}

void QtSurface::setMinimizedByLayer(bool minimized)
{
    m_minimized = minimized;
    if (minimized && !isVisible()) {
        // A window still to be shown goes on the screen as an icon: its
        // native window knows the state before its map, so the window
        // manager never shows it as a normal window first. Nothing is
        // shown now.
        create();
        setWindowStates(Qt::WindowMinimized);
        return;
    }
    if (minimized)
        showMinimized();
    else if (windowStates().testFlag(Qt::WindowMinimized))
        showNormal();
}

void QtSurface::showByLayer(bool activate)
{
    setProperty("_q_showWithoutActivating", !activate);
    askAboutImagePut();
    if (m_minimized) {
        // QWindow::show() would restore it.
        setWindowStates(Qt::WindowMinimized);
        setVisible(true);
        return;
    }
    show();
    if (activate && !flags().testFlag(Qt::WindowDoesNotAcceptFocus))
        activateByLayer();
}

// Qt asks the X server to activate a window and then waits for its answer;
// for a window just shown that wait would come before its first frame, so
// it is asked once the frame is put, or at the end of the turn of Qt's
// loop that should have brought the expose.
void QtSurface::activateByLayer()
{
    if (m_frameShown || windowStates().testFlag(Qt::WindowMinimized))
        requestActivate();
    else
        m_activateOnceShown = true;
}

void QtSurface::activateIfAsked()
{
    if (!m_activateOnceShown)
        return;
    m_activateOnceShown = false;
    requestActivate();
}

// What waits for the X server's answers is left out of the turn of Qt's
// loop that shows a window's first frame, and done at its end.
void QtSurface::finishTurn()
{
    activateIfAsked();
    if (m_captionCheckPending) {
        m_captionCheckPending = false;
        keepCaptionOnScreen();
    }
    if (m_shareImagePending && m_paintDepth == 0) {
        m_shareImagePending = false;
        if (imageOutsideSharedMemory())
            moveImageToTheServersMemory();
    }
}

void QtSurface::hideByLayer()
{
    m_activateOnceShown = false;
    hide();
    if (m_kind == platform::SurfaceKind::Main)
        return;
    m_minimized = false;
    if (windowStates().testFlag(Qt::WindowMinimized))
        setWindowStates(Qt::WindowNoState);
}

void QtSurface::setCursorShape(int cursorId)
{
    switch (cursorId) {
    case 32513: setCursor(QCursor(Qt::IBeamCursor)); break;
    case 32514: setCursor(QCursor(Qt::WaitCursor)); break;
    default: setCursor(QCursor(Qt::ArrowCursor)); break;
    }
}

// --- Painting ---------------------------------------------------------------------

void QtSurface::ensureImage()
{
    const qreal dpr = devicePixelRatio();
    const QSize pixels(static_cast<int>(std::ceil(width() * dpr)), static_cast<int>(std::ceil(height() * dpr)));
    if (m_image.size() == pixels && m_image.devicePixelRatio() == dpr)
        return;
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(QGuiApplication::palette().color(QPalette::Window));
    if (!m_image.isNull()) {
        QPainter copy(&image);
        copy.drawImage(QPoint(0, 0), m_image);
    }
    image.setDevicePixelRatio(dpr);
    // Copied rows are a stand-in until the layer repaints at the new size.
    m_painted = QRegion();
    // Text on the image is laid out at the screen's resolution, as the UI
    // font's metrics are.
    if (QScreen* s = screen()) {
        image.setDotsPerMeterX(qRound(s->logicalDotsPerInchX() / 0.0254));
        image.setDotsPerMeterY(qRound(s->logicalDotsPerInchY() / 0.0254));
    }
    replaceImage(std::move(image));
}

// The canvas lets go of the image before its pixels go.
void QtSurface::replaceImage(QImage&& image)
{
    if (m_canvas)
        m_canvas->finish();
    m_image = std::move(image);
    if (m_canvas)
        m_canvas->retarget(&m_image);
}

platform::Canvas* QtSurface::beginPaint()
{
    ensureImage();
    // One canvas for the surface's life: starting to paint on the image
    // costs more than many a control's whole paint.
    if (m_paintDepth++ == 0) {
        if (m_canvas)
            m_canvas->startOver(platform::FontRole::Ui);
        else
            m_canvas = std::make_unique<QtCanvas>(&m_image, CanvasFonts::desktop(), platform::FontRole::Ui);
    }
    return m_canvas.get();
}

void QtSurface::endPaint(const QRect& dirty)
{
    if (m_paintDepth == 0)
        return;
    --m_paintDepth;
    // Shown when the layer next waits for input (or, failing that, at Qt's
    // next update request): a repaint of many controls reaches the display
    // once, not once per control.
    m_unflushed += dirty;
    m_painted += dirty;
    requestUpdate();
}

void QtSurface::flush(const QRegion& region)
{
    if (region.isEmpty() || !isExposed() || m_paintDepth > 0)
        return;
    const QRegion area = region & QRect(QPoint(0, 0), size());
    m_unflushed = QRegion();
    if (area.isEmpty())
        return;
    if (!putDirectly(area))
        putThroughBackingStore(area);
    m_frameShown = true;
    activateIfAsked();
}

bool QtSurface::awaitsFirstFrame() const
{
    return isVisible() && !m_frameShown && !windowStates().testFlag(Qt::WindowMinimized);
}

// Painted in memory of the program's own where the server could share it.
bool QtSurface::imageOutsideSharedMemory() const
{
    return m_put && m_put->canShare() && !m_put->holds(m_image);
}

// An image not painted in memory handed to the server at the show (made
// again for a new size) moves into such memory, after its first frame.
void QtSurface::moveImageToTheServersMemory()
{
    QImage shared = m_put->makeImage(m_image.size());
    if (m_put->holds(shared))
        paintInFromNowOn(std::move(shared));
}

// The window's pixels go into an image of the same size in shared memory,
// which the layer paints in from now on.
void QtSurface::paintInFromNowOn(QImage&& shared)
{
    // Both 32 bits a pixel, rows without padding.
    std::memcpy(shared.bits(), m_image.constBits(), static_cast<std::size_t>(m_image.sizeInBytes()));
    shared.setDevicePixelRatio(m_image.devicePixelRatio());
    shared.setDotsPerMeterX(m_image.dotsPerMeterX());
    shared.setDotsPerMeterY(m_image.dotsPerMeterY());
    replaceImage(std::move(shared));
}

void QtSurface::askAboutImagePut()
{
    if (m_putChecked || m_putProbe)
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    ensureImage();
    m_putProbe = X11ImagePut::ask(x11->connection(), static_cast<xcb_window_t>(winId()),
                                  X11ImagePut::Sharing::WhereTheServerCan, m_image.size());
    // Put from where it is painted, without a copy.
    if (QImage shared = m_putProbe->takeImage(); !shared.isNull())
        paintInFromNowOn(std::move(shared));
}

X11ImagePut* QtSurface::imagePut()
{
    if (!m_putChecked) {
        m_putChecked = true;
        askAboutImagePut();
        if (m_putProbe)
            m_put = X11ImagePut::forWindow(*m_putProbe, m_image);
        m_putProbe.reset();
    }
    return m_put.get();
}

bool QtSurface::putDirectly(const QRegion& area)
{
    if (!imagePut())
        return false;
    // An image not painted in memory handed to the server at the show goes
    // through the connection for the first frame: sharing it waits for the
    // server to take its memory, and is done at the end of the turn.
    if (imageOutsideSharedMemory()) {
        if (m_frameShown && !m_shareImagePending)
            moveImageToTheServersMemory();
        else
            m_shareImagePending = true;
    }
    m_put->put(static_cast<xcb_window_t>(winId()), m_image, area);
    return true;
}

void QtSurface::putThroughBackingStore(const QRegion& region)
{
    const QRect area = region.boundingRect();
    if (m_store.size() != size())
        m_store.resize(size());
    const qreal dpr = m_image.devicePixelRatio();
    m_store.beginPaint(area);
    {
        QPainter painter(m_store.paintDevice());
        painter.drawImage(QRectF(area), m_image, QRectF(area.x() * dpr, area.y() * dpr, area.width() * dpr, area.height() * dpr));
    }
    m_store.endPaint();
    m_store.flush(area);
}

// --- Events -----------------------------------------------------------------------

InputEvent QtSurface::eventFor(Kind kind) const
{
    InputEvent event;
    event.kind = kind;
    event.surface = m_hwnd;
    return event;
}

bool QtSurface::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Close:
        // The layer decides whether the window goes: it gets WM_CLOSE.
        event->ignore();
        if (m_inputEnabled)
            deliver(eventFor(Kind::CloseRequested));
        return true;
    case QEvent::WindowStateChange:
        windowStateChanged();
        break;
    case QEvent::UpdateRequest:
        flush(m_unflushed);
        return true;
    default: break;
    }
    return QWindow::event(event);
}

void QtSurface::refuseGrownState()
{
    if (!(windowStates() & kGrownStates))
        return;
    // Qt's xcb window asks the manager only for a change from the state Qt
    // itself set last, which a manager's own change does not touch: the
    // grown state is set first, so that leaving it is a change.
    const Qt::WindowStates wanted = windowStates() & ~kGrownStates;
    setWindowStates(windowStates());
    setWindowStates(wanted);
    m_resizeReport.start(kSettleMs);
}

void QtSurface::windowStateChanged()
{
    // Some window managers offer to maximise any window whose frame can be
    // dragged, whatever its hints say (openbox does). A window without a
    // maximise box takes such a state back at once and keeps its size.
    if (!m_maximizable && (windowStates() & kGrownStates)) {
        // Taken back once the manager has finished growing it.
        QTimer::singleShot(kResizeReportMs, this, [this] { refuseGrownState(); });
        m_resizeReport.start(kSettleMs);
        return;
    }
    const bool minimized = windowStates().testFlag(Qt::WindowMinimized);
    if (minimized == m_minimized)
        return;
    m_minimized = minimized;
    deliver(eventFor(minimized ? Kind::Minimized : Kind::Restored));
}

void QtSurface::exposeEvent(QExposeEvent*)
{
    if (!isExposed())
        return;
    ensureImage();
    const QRect all(QPoint(0, 0), size());
    flush(QRegion(all));
    // The frame's size is a question to the X server.
    m_captionCheckPending = true;
    // The image keeps every pixel the layer painted, so uncovering the
    // window costs no repaint: at start-up the first expose came after the
    // first paint of every control and painted them all again.
    const QRect unpainted = (QRegion(all) - m_painted).boundingRect();
    if (unpainted.isEmpty())
        return;
    InputEvent expose = eventFor(Kind::Expose);
    expose.rect = RECT{unpainted.left(), unpainted.top(), unpainted.right() + 1, unpainted.bottom() + 1};
    deliver(expose);
}

void QtSurface::resizeEvent(QResizeEvent*)
{
    ensureImage();
    m_confirmed = size();
    if (m_geometryPending) {
        // Sizes from earlier requests may still arrive before the one
        // asked for last: only that one ends the wait.
        if (size() == m_known.size())
            settleLayerGeometry();
        return;
    }
    if (size() == m_known.size()) {
        m_resizeReport.stop();
        return;
    }
    if (!m_resizeReport.isActive() || m_resizeReport.interval() == kResizeReportMs)
        m_resizeReport.start(kResizeReportMs);
}

void QtSurface::reportResize()
{
    m_known.setSize(size());
    InputEvent resized = eventFor(Kind::Resized);
    resized.width = width();
    resized.height = height();
    deliver(resized);
}

void QtSurface::moveEvent(QMoveEvent*)
{
    if (position() == m_known.topLeft() || m_kind == platform::SurfaceKind::Popup)
        return;
    m_known.moveTopLeft(position());
    InputEvent moved = eventFor(Kind::Moved);
    moved.point = POINT{x(), y()};
    deliver(moved);
}

void QtSurface::keyPressEvent(QKeyEvent* event)
{
    if (!m_inputEnabled)
        return;
    const TranslatedKey key = translateKey(*event);
    InputEvent down = eventFor(Kind::KeyDown);
    down.vk = key.vk;
    down.text = key.text;
    down.modifiers = key.modifiers;
    down.autoRepeat = event->isAutoRepeat();
    deliver(down);
}

void QtSurface::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats its key-down alone.
    if (!m_inputEnabled || event->isAutoRepeat())
        return;
    const TranslatedKey key = translateKey(*event);
    InputEvent up = eventFor(Kind::KeyUp);
    up.vk = key.vk;
    up.modifiers = key.modifiers;
    deliver(up);
}

bool QtSurface::isDoubleClick(const QMouseEvent& press)
{
    const QPoint here = press.position().toPoint();
    const bool repeat = m_lastButton == press.button() && m_lastPress.isValid()
                        && m_lastPress.elapsed() <= QGuiApplication::styleHints()->mouseDoubleClickInterval()
                        && (here - m_lastPressPoint).manhattanLength() <= kDoubleClickSlop;
    // A third press starts over: it is a plain press again.
    m_lastButton = repeat ? Qt::NoButton : press.button();
    m_lastPressPoint = here;
    m_lastPress.start();
    return repeat;
}

void QtSurface::mousePressEvent(QMouseEvent* event)
{
    if (!m_inputEnabled)
        return;
    InputEvent press = eventFor(isDoubleClick(*event) ? Kind::MouseDoubleClick : Kind::MouseDown);
    press.button = toButton(event->button());
    press.point = toPoint(event->position());
    press.modifiers = layerModifiers(static_cast<unsigned>(event->modifiers().toInt()));
    deliver(press);
}

void QtSurface::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_inputEnabled)
        return;
    InputEvent release = eventFor(Kind::MouseUp);
    release.button = toButton(event->button());
    release.point = toPoint(event->position());
    release.modifiers = layerModifiers(static_cast<unsigned>(event->modifiers().toInt()));
    deliver(release);
}

// Qt's own double-click event follows a second press that was already
// reported as a double click.
void QtSurface::mouseDoubleClickEvent(QMouseEvent*) {}

void QtSurface::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_inputEnabled)
        return;
    InputEvent move = eventFor(Kind::MouseMove);
    // A drag reports the button held, so that the move carries its key state.
    const Qt::MouseButtons held = event->buttons();
    move.button = held.testFlag(Qt::LeftButton)    ? platform::MouseButton::Left
                  : held.testFlag(Qt::RightButton) ? platform::MouseButton::Right
                  : held.testFlag(Qt::MiddleButton) ? platform::MouseButton::Middle
                                                    : platform::MouseButton::None;
    move.point = toPoint(event->position());
    move.modifiers = layerModifiers(static_cast<unsigned>(event->modifiers().toInt()));
    deliver(move);
}

void QtSurface::wheelEvent(QWheelEvent* event)
{
    if (!m_inputEnabled || event->angleDelta().y() == 0)
        return;
    InputEvent wheel = eventFor(Kind::MouseWheel);
    wheel.point = toPoint(event->position());
    wheel.wheelDelta = event->angleDelta().y();
    wheel.modifiers = layerModifiers(static_cast<unsigned>(event->modifiers().toInt()));
    deliver(wheel);
}

void QtSurface::focusInEvent(QFocusEvent*) { deliver(eventFor(Kind::Activated)); }

void QtSurface::focusOutEvent(QFocusEvent*) { deliver(eventFor(Kind::Deactivated)); }

}  // namespace qtbackend
