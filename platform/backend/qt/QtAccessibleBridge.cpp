/*
 * Turns the layer's accessibility events into Qt's and keeps the Qt interfaces that stand for
 * windows, menus, menu items and list items. accessibleEvent() is where records come in; it looks
 * up the target's interface, making it on first use, and send() passes the event to Qt. The tables
 * hold Qt's ids rather than pointers, keyed by window handle first, so forget() can drop what
 * belongs to a destroyed window. Top-level windows go through Qt's factory instead, which finds
 * the bridge through g_bridge once install() has run.
 */
#include "qt/QtAccessibleBridge.h"

#include "accessibility/AccessibleTree.h"
#include "platform/Api.h"
#include "qt/QtAccessibleApplication.h"
#include "qt/QtAccessibleListItem.h"
#include "qt/QtAccessibleMenu.h"
#include "qt/QtAccessibleWindow.h"
#include "qt/QtSurface.h"
#include "qt/QtTextChange.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace qtbackend {

namespace {

// Qt's factory is a plain function; it finds the one bridge of the process here.
QtAccessibleBridge* g_bridge = nullptr;

}  // namespace

QtAccessibleBridge::QtAccessibleBridge(std::function<QWindow*(HWND)> surfaceOf, std::function<void()> wake)
    : m_surfaceOf(std::move(surfaceOf)), m_wake(std::move(wake))
{
}

QtAccessibleBridge::~QtAccessibleBridge()
{
    // The observer and the factory are set up by install() alone, so without it there is nothing
    // to take back.
    if (!m_installed)
        return;
    QAccessible::removeActivationObserver(this);
    QAccessible::removeFactory(&QtAccessibleBridge::factory);
    for (const auto& [hwnd, id] : m_windows)
        QAccessible::deleteAccessibleInterface(id);
    for (const auto& [key, id] : m_menuItems)
        QAccessible::deleteAccessibleInterface(id);
    for (const auto& [key, id] : m_menus)
        QAccessible::deleteAccessibleInterface(id);
    for (const auto& [key, id] : m_listItems)
        QAccessible::deleteAccessibleInterface(id);
    // A timer still pending from accessibilityActiveChanged() tests this pointer and then does
    // nothing.
    g_bridge = nullptr;
}

void QtAccessibleBridge::install()
{
    g_bridge = this;
    m_installed = true;
    QAccessible::installFactory(&QtAccessibleBridge::factory);
    QAccessible::installActivationObserver(this);
}

// The observer hears of changes only; this picks up the state when accessibility was already
// active before install().
void QtAccessibleBridge::startListening()
{
    if (m_installed)
        listening = QAccessible::isActive();
}

void QtAccessibleBridge::accessibilityActiveChanged(bool active)
{
    listening = active;
    // A message box shown before the desktop's service was reached (often
    // the first one of a run) was never told. Qt makes its connection to
    // the service only after telling its observers, so the boxes are told
    // on the next turn of the event loop.
    if (active)
        QTimer::singleShot(0, [] {
            // Both are tested again here, since the bridge may be gone or accessibility switched
            // off by the time the event loop runs this.
            if (g_bridge && g_bridge->listening)
                g_bridge->announceShownAlerts();
        });
}

// AT-SPI's "showing" on an alert is what a screen reader speaks.
void QtAccessibleBridge::announceAlert(HWND box)
{
    send(window(box), QAccessible::Alert);
    send(window(box), QAccessible::ObjectShow);
}

// Runs after every activation, so a box still open when accessibility is switched off and on again
// is announced again.
void QtAccessibleBridge::announceShownAlerts()
{
    for (HWND box : platform::shownAlerts())
        announceAlert(box);
}

// Qt asks this for each object that needs an interface. Null means the object is not one of ours,
// and Qt goes on to its other factories.
QAccessibleInterface* QtAccessibleBridge::factory(const QString&, QObject* object)
{
    if (g_bridge && object && object == QCoreApplication::instance())
        return new QtAccessibleApplication();
    auto* surface = dynamic_cast<QtSurface*>(object);
    if (!g_bridge || !surface)
        return nullptr;
    return new QtAccessibleWindow(*g_bridge, surface->hwnd(), surface);
}

// Climbs to the first window without WS_CHILD. A null handle, or a child whose parent chain ends,
// gives null.
HWND QtAccessibleBridge::topLevelOf(HWND hwnd)
{
    while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        hwnd = GetParent(hwnd);
    return hwnd;
}

// Moves the layer's rectangle to where the surface really is on the screen, keeping the offset
// inside the top-level window. With the layer's top-level at (100, 100), a child at (110, 130) and
// the surface at (500, 300), the result starts at (510, 330). Without a surface the layer's own
// position is used unchanged. If either rectangle cannot be read, the result is a null rectangle.
QRect QtAccessibleBridge::screenRect(HWND hwnd) const
{
    RECT window {};
    RECT top {};
    const HWND topLevel = topLevelOf(hwnd);
    if (!GetWindowRect(hwnd, &window) || !GetWindowRect(topLevel, &top))
        return {};
    QPoint origin(top.left, top.top);
    if (QWindow* surface = surfaceOf(topLevel))
        origin = surface->geometry().topLeft();
    return QRect(origin.x() + window.left - top.left, origin.y() + window.top - top.top, window.right - window.left,
                 window.bottom - window.top);
}

// An id of 0 is a table slot that operator[] has just made. Null also comes back when Qt no longer
// knows the id; the callers then make a new interface and overwrite the slot.
QAccessibleInterface* QtAccessibleBridge::registered(QAccessible::Id id) const
{
    return id ? QAccessible::accessibleInterface(id) : nullptr;
}

// From registration on, Qt's cache owns the interface. It must be released with
// deleteAccessibleInterface(), not with delete.
QAccessibleInterface* QtAccessibleBridge::keep(QAccessibleInterface* made, QAccessible::Id& slot)
{
    slot = QAccessible::registerAccessibleInterface(made);
    return made;
}

QAccessibleInterface* QtAccessibleBridge::window(HWND hwnd)
{
    if (!hwnd || !IsWindow(hwnd))
        return nullptr;
    // Qt creates and caches the interface of a top-level window by way of factory(), so m_windows
    // holds child windows only.
    if (!(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) {
        QWindow* surface = surfaceOf(hwnd);
        return surface ? QAccessible::queryAccessibleInterface(surface) : nullptr;
    }
    QAccessible::Id& slot = m_windows[hwnd];
    if (QAccessibleInterface* found = registered(slot))
        return found;
    QAccessibleInterface* made = keep(new QtAccessibleWindow(*this, hwnd, nullptr), slot);
    // The text at this moment is what the first later change is compared with in textChanged().
    if (QAccessibleTextInterface* text = made->textInterface())
        m_texts[hwnd] = text->text(0, -1);
    return made;
}

QAccessibleInterface* QtAccessibleBridge::menu(HWND owner, HWND topLevel, HMENU handle, QAccessibleInterface* parent)
{
    // The owner is part of the key, so one menu handle under two owners gets two interfaces. The
    // top-level window and the parent count only when the interface is made; later calls return
    // the kept one whatever they pass.
    QAccessible::Id& slot = m_menus[{ owner, handle }];
    if (QAccessibleInterface* found = registered(slot))
        return found;
    return keep(new QtAccessibleMenu(*this, owner, topLevel, handle, parent), slot);
}

QAccessibleInterface* QtAccessibleBridge::menuItem(HWND owner, HWND topLevel, HMENU handle, int position,
                                                   QAccessibleInterface* parent)
{
    // An item is known by its place, not its command: the interface made for position 2 is
    // returned for whatever stands there later.
    QAccessible::Id& slot = m_menuItems[{ owner, handle, position }];
    if (QAccessibleInterface* found = registered(slot))
        return found;
    return keep(new QtAccessibleMenuItem(*this, owner, topLevel, handle, position, parent), slot);
}

QAccessibleInterface* QtAccessibleBridge::listItem(HWND list, int index)
{
    QAccessible::Id& slot = m_listItems[{ list, index }];
    if (QAccessibleInterface* found = registered(slot))
        return found;
    return keep(new QtAccessibleListItem(*this, list, index), slot);
}

void QtAccessibleBridge::send(QAccessibleInterface* target, QAccessible::Event event)
{
    // Callers pass lookup results straight in, so a window without an interface ends here quietly.
    if (!target)
        return;
    QAccessibleEvent notice(target, event);
    QAccessible::updateAccessibility(&notice);
}

void QtAccessibleBridge::listItemsAdded(HWND list, int first, int count)
{
    // With first 3 and count 2, the items 3 and 4 are told, their interfaces being made here if
    // need be.
    for (int index = first; index < first + count; ++index)
        send(listItem(list, index), QAccessible::ObjectCreated);
}

// The items are known by their place: what is beyond the new end is gone.
void QtAccessibleBridge::listItemsRemoved(HWND list)
{
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    // Keys sort by list and then index, so the search starts at the first stale place. If 5 items
    // became 3, it visits 3 and 4, as far as they were ever registered, and stops at the next
    // list's keys.
    for (auto it = m_listItems.lower_bound({ list, count }); it != m_listItems.end() && std::get<0>(it->first) == list;) {
        // The event needs a live interface, so it is sent before the deletion.
        if (QAccessibleInterface* gone = registered(it->second)) {
            send(gone, QAccessible::ObjectDestroyed);
            QAccessible::deleteAccessibleInterface(it->second);
        }
        it = m_listItems.erase(it);
    }
    // The kept interfaces below the new end may now stand for other items, so the reader is told
    // that the children have moved.
    send(window(list), QAccessible::ObjectReorder);
}

void QtAccessibleBridge::selectionChanged(HWND hwnd, int item)
{
    const platform::AccessibleInfo info = platform::describeWindow(hwnd);
    if (info.role == platform::AccessibleRole::PopupMenu) {
        // The highlighted menu item is where a screen reader's attention is.
        QAccessibleInterface* popup = window(hwnd);
        if (popup && item >= 0)
            send(popup->child(item), QAccessible::Focus);
        return;
    }
    // Drops an index of -1 as well as one beyond the items the list has now, so no interface is
    // registered for a place that does not exist.
    if (item < 0 || item >= static_cast<int>(info.items.size()))
        return;
    QAccessibleInterface* caret = listItem(hwnd, item);
    send(caret, QAccessible::Selection);
    // A list can change its selection while another window has the keyboard; claiming the focus
    // then would draw the reader away from it.
    if (GetFocus() == hwnd)
        send(caret, QAccessible::Focus);
}

void QtAccessibleBridge::textChanged(HWND hwnd)
{
    // This must come before the exchange below: when it makes the interface, it also stores the
    // current text, so old and new are then equal and nothing is told.
    QAccessibleInterface* target = window(hwnd);
    QAccessibleTextInterface* text = target ? target->textInterface() : nullptr;
    if (!text)
        return;
    const QString now = text->text(0, -1);
    // The exchange hands the old text to the comparison and leaves the new one stored for the next
    // change.
    const TextChange change = textChangeBetween(std::exchange(m_texts[hwnd], now), now);
    if (!change.removed.isEmpty()) {
        QAccessibleTextRemoveEvent notice(target, change.position, change.removed);
        QAccessible::updateAccessibility(&notice);
    }
    if (!change.inserted.isEmpty()) {
        QAccessibleTextInsertEvent notice(target, change.position, change.inserted);
        QAccessible::updateAccessibility(&notice);
    }
}

// Every table is keyed by window handle, so an entry left behind would be found again by a later
// window given the same handle. For menus and their items the handle compared is the owner's.
void QtAccessibleBridge::forget(HWND hwnd)
{
    m_texts.erase(hwnd);
    auto dropAll = [hwnd](auto& table) {
        for (auto it = table.begin(); it != table.end();) {
            if (std::get<0>(it->first) == hwnd) {
                QAccessible::deleteAccessibleInterface(it->second);
                it = table.erase(it);
            } else {
                ++it;
            }
        }
    };
    dropAll(m_menuItems);
    dropAll(m_menus);
    dropAll(m_listItems);
    auto own = m_windows.find(hwnd);
    if (own != m_windows.end()) {
        QAccessible::deleteAccessibleInterface(own->second);
        m_windows.erase(own);
    }
}

void QtAccessibleBridge::accessibleEvent(const platform::AccessibleEventRecord& record)
{
    using platform::AccessibleEvent;
    const HWND hwnd = record.window;
    switch (record.event) {
    case AccessibleEvent::FocusChanged:
        send(window(hwnd), QAccessible::Focus);
        break;
    case AccessibleEvent::NameChanged:
    case AccessibleEvent::ValueChanged:
        // A label's text is its name, so its change is told both ways; an
        // edit field has no name of its own.
        if (record.event == AccessibleEvent::NameChanged)
            send(window(hwnd), QAccessible::NameChanged);
        textChanged(hwnd);
        break;
    case AccessibleEvent::StateChanged: {
        // These flags say which states may have changed, not what they are now; a reader asks the
        // interface for the current values.
        QAccessible::State changed;
        changed.checked = true;
        changed.pressed = true;
        if (QAccessibleInterface* target = window(hwnd)) {
            QAccessibleStateChangeEvent notice(target, changed);
            QAccessible::updateAccessibility(&notice);
        }
        break;
    }
    case AccessibleEvent::ItemsAdded:
        listItemsAdded(hwnd, record.item, record.count);
        break;
    case AccessibleEvent::ItemsRemoved:
        listItemsRemoved(hwnd);
        break;
    case AccessibleEvent::SelectionChanged:
        selectionChanged(hwnd, record.item);
        break;
    case AccessibleEvent::MenuOpened:
        send(window(hwnd), QAccessible::MenuStart);
        break;
    case AccessibleEvent::MenuClosed:
        send(window(hwnd), QAccessible::MenuEnd);
        break;
    case AccessibleEvent::PopupOpened: {
        send(window(hwnd), QAccessible::PopupMenuStart);
        send(window(hwnd), QAccessible::ObjectShow);
        // A menu opened from the keyboard starts on its first item.
        const std::vector<platform::AccessibleMenuItem> items =
            platform::describeMenu(platform::describeWindow(hwnd).menu);
        // The highlighted item is passed on as a selection, which gives it the focus event for a
        // pop-up menu. If none is highlighted, no focus is sent.
        for (std::size_t position = 0; position < items.size(); ++position)
            if (items[position].highlighted)
                selectionChanged(hwnd, static_cast<int>(position));
        break;
    }
    case AccessibleEvent::WindowCreated:
        send(window(hwnd), QAccessible::ObjectCreated);
        break;
    case AccessibleEvent::WindowShown:
        // A message box is told once, by AlertShown, which follows at once:
        // "showing" on an alert is what a screen reader speaks.
        if (platform::describeWindow(hwnd).role != platform::AccessibleRole::Alert)
            send(window(hwnd), QAccessible::ObjectShow);
        break;
    case AccessibleEvent::WindowHidden:
        send(window(hwnd), QAccessible::ObjectHide);
        break;
    case AccessibleEvent::WindowDestroyed:
        // Told before forget(): in the other order the lookup could register a new interface for a
        // window that is going away.
        send(window(hwnd), QAccessible::ObjectDestroyed);
        forget(hwnd);
        break;
    case AccessibleEvent::AlertShown:
        announceAlert(hwnd);
        break;
    }
}

}  // namespace qtbackend
