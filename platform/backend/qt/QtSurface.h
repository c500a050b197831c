// One top-level window of the layer on the desktop: a QWindow with a
// backing image the core paints through a QtCanvas. Its event handlers only
// translate: every input becomes an InputEvent handed to the deliver
// function, never a call into the core.
#pragma once

#include "layer/Backend.h"
#include "qt/QtCanvas.h"
#include "qt/X11ImagePut.h"

#include <QBackingStore>
#include <QElapsedTimer>
#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

namespace qtbackend {

using DeliverFunction = std::function<void(const platform::InputEvent&)>;

class QtSurface final : public QWindow {
public:
    QtSurface(HWND hwnd, const platform::SurfaceInfo& info, QWindow* owner, DeliverFunction deliver);
    ~QtSurface() override;

    // The layer moved or resized the window; the new rectangle is what the
    // core believes from now on, so no Resized or Moved comes back for it.
    void setLayerGeometry(const QRect& rect);
    void setSizeHints(const platform::SizeHints& hints);
    void setTopmost(bool topmost);
    void setMinimizedByLayer(bool minimized);
    // Shows the window; a minimised one stays minimised.
    void showByLayer(bool activate);
    void activateByLayer();
    // Called at the end of each turn of Qt's loop.
    void finishTurn();
    // Another window was activated since this one asked to be once shown.
    void dropActivationOnceShown() { m_activateOnceShown = false; }
    // Withdraws the window; shown again, it is a normal window, not an icon
    // (the desktop may have minimised it along with its owner).
    void hideByLayer();
    void setInputEnabled(bool enabled) { m_inputEnabled = enabled; }
    HWND hwnd() const { return m_hwnd; }
    // The top-level window of the layer that owns this one, 0 for none.
    HWND owner() const { return m_owner; }
    void forgetOwner() { m_owner = 0; }
    void setCursorShape(int cursorId);

    platform::Canvas* beginPaint();
    void endPaint(const QRect& dirty);
    // Shows now what was painted since the last flush.
    void flushPainted() { flush(m_unflushed); }
    // Shown, not minimized, and never yet painted on the screen.
    bool awaitsFirstFrame() const;

    // QWindow: the layer's windows inside this one, for assistive technology.
    QAccessibleInterface* accessibleRoot() const override;

protected:
    // QWindow
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    platform::InputEvent eventFor(platform::InputEvent::Kind kind) const;
    void deliver(const platform::InputEvent& event) { m_deliver(event); }
    void ensureImage();
    void flush(const QRegion& region);
    void activateIfAsked();
    void askAboutImagePut();
    X11ImagePut* imagePut();
    void replaceImage(QImage&& image);
    bool imageOutsideSharedMemory() const;
    void moveImageToTheServersMemory();
    void paintInFromNowOn(QImage&& shared);
    bool putDirectly(const QRegion& area);
    void putThroughBackingStore(const QRegion& area);
    void fixSizeUnlessResizable(const QSize& size);
    void applySizeHints(const platform::SizeHints& hints);
    void relaxSizeHintsFor(const QSize& target);
    void settleLayerGeometry();
    void reportResize();
    void keepCaptionOnScreen();
    void windowStateChanged();
    void refuseGrownState();
    bool isDoubleClick(const QMouseEvent& press);

    HWND m_hwnd;
    HWND m_owner;
    platform::SurfaceKind m_kind;
    bool m_resizable;
    bool m_maximizable;
    DeliverFunction m_deliver;
    // On X11 the image goes to the window as it is (see X11ImagePut); Qt's
    // backing store, which keeps a copy of its own, is used elsewhere.
    QBackingStore m_store;
    std::unique_ptr<X11ImagePut> m_put;
    bool m_putChecked = false;
    bool m_frameShown = false;
    bool m_activateOnceShown = false;
    bool m_captionCheckPending = false;
    bool m_shareImagePending = false;
    QImage m_image;
    std::unique_ptr<QtCanvas> m_canvas;
    // Declared after the image so that it goes first: it learns whether
    // the server took the image's memory, which the image's clean-up needs.
    std::unique_ptr<X11ImagePut::Probe> m_putProbe;
    int m_paintDepth = 0;
    bool m_inputEnabled = true;
    bool m_minimized = false;
    QRect m_known;  // the geometry the core believes the window has
    // A window manager applies a change of size hints to the window's
    // current size at once, and a resize request under the hints it knows
    // at that moment. While a size the layer asked for is on its way, the
    // hints therefore allow both the old and the new size; the layer's own
    // hints follow once the window has the new size (or after a while, when
    // the manager gave it another).
    platform::SizeHints m_hints;
    bool m_hasHints = false;
    bool m_geometryPending = false;
    QSize m_confirmed;  // the size the window manager last reported
    QTimer m_settle;
    // A user's resize reaches the layer once the size has come to rest for
    // a moment; after a refused maximise the manager's restoring size is
    // waited for instead.
    QTimer m_resizeReport;
    // What was painted and not yet shown: one flush per event-loop turn.
    QRegion m_unflushed;
    // What the layer has painted into the image since it was made at its
    // size: an exposed part inside it is put again from the image, and only
    // the rest is the layer's to paint.
    QRegion m_painted;

    // Double clicks are recognised here, the way the layer's messages
    // expect them: down, up, double click, up.
    QElapsedTimer m_lastPress;
    Qt::MouseButton m_lastButton = Qt::NoButton;
    QPoint m_lastPressPoint;
};

}  // namespace qtbackend
