// The bridge from the layer's accessibility tree to Qt's (and through Qt
// to AT-SPI, where screen readers read it). Qt knows only the QWindow of
// each top-level window; everything inside it is drawn by the layer, so
// the bridge gives Qt an interface for each of the layer's windows, menus
// and list items, made when Qt first asks for it and dropped when the
// layer's object goes. It listens to the layer's events while Qt says an
// assistive technology is attached and turns them into Qt's.
#pragma once

#include "accessibility/AccessibleEvents.h"

#include <QAccessible>
#include <QRect>

#include <functional>
#include <map>
#include <tuple>

class QWindow;

namespace qtbackend {

class QtAccessibleBridge final : public platform::AccessibleListener, public QAccessible::ActivationObserver {
public:
    // surfaceOf gives the QWindow of a top-level window, null for none;
    // wake ends the backend's wait for input, so that the program's loop
    // runs what an action posted.
    QtAccessibleBridge(std::function<QWindow*(HWND)> surfaceOf, std::function<void()> wake);
    ~QtAccessibleBridge() override;
    QtAccessibleBridge(const QtAccessibleBridge&) = delete;
    QtAccessibleBridge& operator=(const QtAccessibleBridge&) = delete;

    // Registers the interface factory and starts following Qt's activation.
    void install();
    // Asks Qt whether assistive technology listens. The first question
    // connects to the desktop's bus, a blocking round trip or two, so it is
    // asked once the first windows are on the screen (QtBackend); Qt's own
    // first question comes about then too, and tells install()'s observer.
    void startListening();

    // The interface of any window of the layer; null for no window.
    QAccessibleInterface* window(HWND hwnd);
    // A menu bar or pop-up shown below parent; its items go with owner.
    QAccessibleInterface* menu(HWND owner, HWND topLevel, HMENU menu, QAccessibleInterface* parent);
    QAccessibleInterface* menuItem(HWND owner, HWND topLevel, HMENU menu, int position, QAccessibleInterface* parent);
    QAccessibleInterface* listItem(HWND list, int index);

    QWindow* surfaceOf(HWND topLevel) const { return m_surfaceOf(topLevel); }
    // An action posted to the program's queue: it runs once the wait ends.
    bool posted(bool done)
    {
        if (done)
            m_wake();
        return done;
    }
    // A window's rectangle on the screen, from the layer's geometry placed
    // where the desktop put its top-level window.
    QRect screenRect(HWND hwnd) const;
    static HWND topLevelOf(HWND hwnd);

    // platform::AccessibleListener
    void accessibleEvent(const platform::AccessibleEventRecord& record) override;
    // QAccessible::ActivationObserver
    void accessibilityActiveChanged(bool active) override;

private:
    static QAccessibleInterface* factory(const QString& className, QObject* object);
    QAccessibleInterface* registered(QAccessible::Id id) const;
    QAccessibleInterface* keep(QAccessibleInterface* made, QAccessible::Id& slot);
    void send(QAccessibleInterface* target, QAccessible::Event event);
    void listItemsAdded(HWND list, int first, int count);
    void listItemsRemoved(HWND list);
    void selectionChanged(HWND hwnd, int item);
    // A label's or edit field's new text, told as the part removed and the
    // part inserted since the text a reader last could have read.
    void textChanged(HWND hwnd);
    void announceAlert(HWND box);
    // Tells of the message boxes already on the screen, as if they had
    // just appeared.
    void announceShownAlerts();
    // Drops what belongs to a window that goes: its own interface (unless
    // Qt owns it with the QWindow), its menus' and its list's items.
    void forget(HWND hwnd);

    std::function<QWindow*(HWND)> m_surfaceOf;
    std::function<void()> m_wake;
    std::map<HWND, QAccessible::Id> m_windows;
    std::map<std::tuple<HWND, HMENU>, QAccessible::Id> m_menus;
    std::map<std::tuple<HWND, HMENU, int>, QAccessible::Id> m_menuItems;
    std::map<std::tuple<HWND, int>, QAccessible::Id> m_listItems;
    std::map<HWND, QString> m_texts;  // of the labels and edit fields that have an interface
    bool m_installed = false;
};

}  // namespace qtbackend
