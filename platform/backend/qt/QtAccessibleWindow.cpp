/*
 * Presents one window of the layer to Qt, describing it afresh at each question and taking its
 * shape from the role found. Buttons offer actions, labels and edit fields offer text, and lists
 * act as a table; interface_cast() makes that choice. Children come from one of three sources: a
 * list's items, a pop-up's menu items, or the child windows with the menu bar ahead of them. The
 * layer counts text in UTF-8 bytes and Qt in UTF-16 units, so offsets pass through
 * characterOffset() or byteOffset() on the way. Changes go to the program's queue through the
 * bridge, so a question asked right after one may still get the old state.
 */
#include "qt/QtAccessibleWindow.h"

#include "accessibility/AccessibleActions.h"
#include "accessibility/AccessibleTree.h"
#include "menus/MenuLoop.h"
#include "platform/Api.h"
#include "qt/QtAccessibleBridge.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace qtbackend {

using platform::AccessibleInfo;
using platform::AccessibleRole;

namespace {

// There is no default case, so a compiler can warn when a role is added and not mapped. Unknown
// leaves the switch and becomes Client.
QAccessible::Role qtRole(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Label: return QAccessible::StaticText;
    case AccessibleRole::Decoration: return QAccessible::Separator;
    case AccessibleRole::Icon: return QAccessible::Graphic;
    case AccessibleRole::PushButton: return QAccessible::Button;
    case AccessibleRole::CheckBox: return QAccessible::CheckBox;
    case AccessibleRole::RadioButton: return QAccessible::RadioButton;
    case AccessibleRole::GroupBox: return QAccessible::Grouping;
    case AccessibleRole::TextField: return QAccessible::EditableText;
    case AccessibleRole::List: return QAccessible::List;
    case AccessibleRole::Window: return QAccessible::Window;
    case AccessibleRole::Dialog: return QAccessible::Dialog;
    case AccessibleRole::Alert: return QAccessible::AlertMessage;
    case AccessibleRole::Pane: return QAccessible::Pane;
    case AccessibleRole::PopupMenu: return QAccessible::PopupMenu;
    case AccessibleRole::Unknown: break;
    }
    return QAccessible::Client;
}

// The role alone decides, so a disabled button still counts as focusable; state() reports disabled
// separately.
bool takesFocus(AccessibleRole role)
{
    return role == AccessibleRole::PushButton || role == AccessibleRole::CheckBox ||
           role == AccessibleRole::RadioButton || role == AccessibleRole::TextField || role == AccessibleRole::List;
}

}  // namespace

QtAccessibleWindow::QtAccessibleWindow(QtAccessibleBridge& bridge, HWND hwnd, QWindow* surface)
    : QtAccessibleNode(bridge), m_hwnd(hwnd), m_surface(surface)
{
}

AccessibleInfo QtAccessibleWindow::describe() const { return platform::describeWindow(m_hwnd); }

bool QtAccessibleWindow::isValid() const { return IsWindow(m_hwnd) != FALSE; }


// This is the surface the interface was made with, whereas window() looks up the surface of the
// top-level window around it.
QObject* QtAccessibleWindow::object() const { return m_surface; }

QWindow* QtAccessibleWindow::window() const { return bridge().surfaceOf(QtAccessibleBridge::topLevelOf(m_hwnd)); }

QAccessibleInterface* QtAccessibleWindow::parent() const
{
    // The style must be checked first, because for an owned top-level window GetParent gives the
    // owner, which would put a dialog inside another window. Windows without WS_CHILD hang
    // directly below the application's interface.
    if (GetWindowLong(m_hwnd, GWL_STYLE) & WS_CHILD)
        return bridge().window(GetParent(m_hwnd));
    return QAccessible::queryAccessibleInterface(qApp);
}

// A pop-up's window also has a menu in its description, but there it is the content: its items are
// direct children, and counting it as a bar would add a level that child() does not give.
bool QtAccessibleWindow::hasMenuBar(const AccessibleInfo& info) const
{
    return info.role != AccessibleRole::PopupMenu && info.menu != 0;
}

// The cases must match those in child(), or Qt would count children it cannot get. A window with a
// menu bar and three child windows has four children.
int QtAccessibleWindow::childCount() const
{
    const AccessibleInfo info = describe();
    if (info.role == AccessibleRole::List)
        return static_cast<int>(info.items.size());
    if (info.role == AccessibleRole::PopupMenu)
        return static_cast<int>(platform::describeMenu(info.menu).size());
    return static_cast<int>(platform::accessibleChildren(m_hwnd).size()) + (hasMenuBar(info) ? 1 : 0);
}

QAccessibleInterface* QtAccessibleWindow::child(int index) const
{
    if (index < 0)
        return nullptr;
    const AccessibleInfo info = describe();
    auto* self = const_cast<QtAccessibleWindow*>(this);
    if (info.role == AccessibleRole::List)
        return index < static_cast<int>(info.items.size()) ? bridge().listItem(m_hwnd, index) : nullptr;
    if (info.role == AccessibleRole::PopupMenu) {
        if (index >= static_cast<int>(platform::describeMenu(info.menu).size()))
            return nullptr;
        // The items go with the pop-up's window as their owner, but the menu loop's window is
        // passed as the top level, since that is where a choice is sent later.
        return bridge().menuItem(m_hwnd, platform::menuLoopWindow(), info.menu, index, self);
    }
    if (hasMenuBar(info)) {
        // The bar takes index 0 and moves the child windows up by one: index 2 becomes 1 and gives
        // the second child window.
        if (index == 0)
            return bridge().menu(m_hwnd, m_hwnd, info.menu, self);
        --index;
    }
    const std::vector<HWND> children = platform::accessibleChildren(m_hwnd);
    return index < static_cast<int>(children.size()) ? bridge().window(children[static_cast<std::size_t>(index)])
                                                     : nullptr;
}

// Climbs from the focused window towards the top and gives the focused window itself, however deep
// it lies, if this window is met on the way. The climb ends at the first window without WS_CHILD,
// so an owner does not claim the focus of a dialog it owns. Focus on this window itself gives
// null, as no child has it.
QAccessibleInterface* QtAccessibleWindow::focusChild() const
{
    const HWND focus = GetFocus();
    if (!focus || focus == m_hwnd)
        return nullptr;
    for (HWND h = focus; h; h = (GetWindowLong(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : 0)
        if (h == m_hwnd)
            return bridge().window(focus);
    return nullptr;
}

QString QtAccessibleWindow::text(QAccessible::Text t) const
{
    const AccessibleInfo info = describe();
    switch (t) {
    case QAccessible::Name:
        return QString::fromStdString(platform::accessibleName(m_hwnd, info));
    case QAccessible::Description:
        return QString::fromStdString(info.description);
    case QAccessible::Value:
        // Only labels and edit fields have a value; for a button the text is already told as its
        // name.
        return hasText() ? plainText() : QString();
    default:
        return {};
    }
}

QRect QtAccessibleWindow::rect() const { return bridge().screenRect(m_hwnd); }

QAccessible::Role QtAccessibleWindow::role() const { return qtRole(describe().role); }

QAccessible::State QtAccessibleWindow::state() const
{
    // One description serves all the flags, so they agree with each other even if the window
    // changes between two questions.
    const AccessibleInfo info = describe();
    const unsigned s = info.states;
    QAccessible::State state;
    state.focusable = takesFocus(info.role);
    state.focused = (s & platform::AccessibleFocused) != 0;
    state.disabled = (s & platform::AccessibleDisabled) != 0;
    state.invisible = (s & platform::AccessibleInvisible) != 0;
    state.checkable = info.role == AccessibleRole::CheckBox || info.role == AccessibleRole::RadioButton;
    state.checked = (s & platform::AccessibleChecked) != 0;
    state.checkStateMixed = (s & platform::AccessibleMixed) != 0;
    state.pressed = (s & platform::AccessiblePressed) != 0;
    state.defaultButton = (s & platform::AccessibleDefault) != 0;
    // A label offers the text interface like an edit field, so it is marked read-only even when
    // its states do not say so.
    state.readOnly = (s & platform::AccessibleReadOnly) != 0 || info.role == AccessibleRole::Label;
    // This reads the flag set just above, so the order of the two lines matters: a read-only field
    // must not be called editable.
    state.editable = info.role == AccessibleRole::TextField && !state.readOnly;
    state.passwordEdit = (s & platform::AccessiblePassword) != 0;
    state.multiSelectable = (s & platform::AccessibleMultiSelectable) != 0;
    state.extSelectable = state.multiSelectable;
    state.active = (s & platform::AccessibleActive) != 0;
    state.modal = info.role == AccessibleRole::Dialog || info.role == AccessibleRole::Alert;
    return state;
}

bool QtAccessibleWindow::isPressable() const
{
    const AccessibleRole role = describe().role;
    return role == AccessibleRole::PushButton || role == AccessibleRole::CheckBox ||
           role == AccessibleRole::RadioButton;
}

bool QtAccessibleWindow::hasText() const
{
    const AccessibleRole role = describe().role;
    return role == AccessibleRole::Label || role == AccessibleRole::TextField;
}

// The class inherits all four interfaces, so the role has to decide which of them Qt gets to see;
// without these checks a reader would be offered a press on a label or rows in a button. Each cast
// names its base before the conversion to void*, as the bases lie at different addresses in the
// object.
void* QtAccessibleWindow::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface && isPressable())
        return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::TextInterface && hasText())
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface && describe().role == AccessibleRole::TextField)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    if (type == QAccessible::TableInterface && describe().role == AccessibleRole::List)
        return static_cast<QAccessibleTableInterface*>(this);
    return nullptr;
}

// --- Actions ---------------------------------------------------------------------------

QStringList QtAccessibleWindow::actionNames() const
{
    const AccessibleRole role = describe().role;
    // A check box answers to both names, and doAction() carries out the same press for either.
    if (role == AccessibleRole::CheckBox)
        return { toggleAction(), pressAction() };
    return { pressAction() };
}

void QtAccessibleWindow::doAction(const QString& actionName)
{
    if (actionName == pressAction() || actionName == toggleAction())
        bridge().posted(platform::pressAccessible(m_hwnd));
}

// --- Text ------------------------------------------------------------------------------

QString QtAccessibleWindow::plainText() const { return QString::fromStdString(describe().text); }

// Converts by decoding the text before the offset and counting what comes out. In "aéb" the é
// takes two bytes, so byte offset 3 gives character offset 2. A character outside the basic plane
// is four bytes and counts as two, as QString counts UTF-16 units. An offset past the end gives
// the length of the text.
int QtAccessibleWindow::characterOffset(std::size_t byteOffset) const
{
    const std::string text = describe().text;
    return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(std::min(byteOffset, text.size()))).size());
}

// The way back: the characters before the offset are encoded and their bytes counted, so offset 2
// in "aéb" gives 3. Clamping comes first, so a negative offset means the start and one too large
// means the end.
std::size_t QtAccessibleWindow::byteOffset(int characterOffset) const
{
    const QString text = plainText();
    const int clamped = std::clamp(characterOffset, 0, static_cast<int>(text.size()));
    return static_cast<std::size_t>(text.left(clamped).toUtf8().size());
}

void QtAccessibleWindow::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    const AccessibleInfo info = describe();
    *startOffset = *endOffset = 0;
    // At most one range exists, so only index 0 can name it. Equal ends are a bare caret and not a
    // selection, as selectionCount() has it too; in both cases the two offsets stay 0.
    if (selectionIndex != 0 || info.selectionStart == info.selectionEnd)
        return;
    *startOffset = characterOffset(info.selectionStart);
    *endOffset = characterOffset(info.selectionEnd);
}

int QtAccessibleWindow::selectionCount() const
{
    const AccessibleInfo info = describe();
    return info.selectionStart != info.selectionEnd ? 1 : 0;
}

void QtAccessibleWindow::postSelection(int start, int end)
{
    // Labels offer the text interface as well, but they have no selection to set, so the message
    // goes to edit fields only.
    if (describe().role != AccessibleRole::TextField)
        return;
    // Both offsets travel in the 16-bit halves of one message parameter. The cap keeps a large one
    // from wrapping: byte offset 70000 is sent as 65534, where a plain cast would make it 4464 and
    // select near the start.
    const auto from = static_cast<WORD>(std::min<std::size_t>(byteOffset(start), 0xFFFE));
    const auto to = static_cast<WORD>(std::min<std::size_t>(byteOffset(end), 0xFFFE));
    bridge().posted(PostMessage(m_hwnd, EM_SETSEL, 0, MAKELPARAM(from, to)) != FALSE);
}

// With one range at most, adding a selection replaces the one before it, and setSelection() can
// ignore its index. Removing it sets an empty range at the caret, which leaves the caret in place.
void QtAccessibleWindow::addSelection(int startOffset, int endOffset) { postSelection(startOffset, endOffset); }
void QtAccessibleWindow::removeSelection(int) { postSelection(cursorPosition(), cursorPosition()); }
void QtAccessibleWindow::setSelection(int, int startOffset, int endOffset) { postSelection(startOffset, endOffset); }
int QtAccessibleWindow::cursorPosition() const { return characterOffset(describe().caret); }
void QtAccessibleWindow::setCursorPosition(int position) { postSelection(position, position); }

// A negative end, or one past the text, means the end of the text, and the start is then held
// between 0 and that end. For "hello", 1 and -1 give "ello", while 4 and 2 give an empty string,
// since the start is pulled back to 2.
QString QtAccessibleWindow::text(int startOffset, int endOffset) const
{
    const QString text = plainText();
    if (endOffset < 0 || endOffset > text.size())
        endOffset = static_cast<int>(text.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return text.mid(startOffset, endOffset - startOffset);
}

int QtAccessibleWindow::characterCount() const { return static_cast<int>(plainText().size()); }

// The text has no formatting to tell, so whatever offset is asked about, the answer is one run
// over the whole text with no attributes.
QString QtAccessibleWindow::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void QtAccessibleWindow::replaceText(int startOffset, int endOffset, const QString& text)
{
    // The layer takes the range in bytes of its UTF-8 text, although the replacement itself is
    // handed over as UTF-16.
    const std::size_t start = byteOffset(startOffset);
    const std::size_t end = byteOffset(endOffset);
    bridge().posted(platform::editAccessibleText(m_hwnd, start, end, text.toStdU16String()));
}

// --- A list as a table of one column -------------------------------------------------

int QtAccessibleWindow::rowCount() const { return static_cast<int>(describe().items.size()); }

QAccessibleInterface* QtAccessibleWindow::cellAt(int row, int column) const
{
    if (column != 0 || row < 0 || row >= rowCount())
        return nullptr;
    // The bridge keeps items by list and index, so this cell is the same interface that child()
    // gives for the row, and the table and the tree agree.
    return bridge().listItem(m_hwnd, row);
}

QList<int> QtAccessibleWindow::selectedRows() const
{
    // Rows come out in ascending order and from a single description, so the selection cannot
    // change halfway through the loop.
    QList<int> rows;
    const AccessibleInfo info = describe();
    for (std::size_t index = 0; index < info.items.size(); ++index)
        if (info.items[index].selected)
            rows.append(static_cast<int>(index));
    return rows;
}

QList<QAccessibleInterface*> QtAccessibleWindow::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    for (int row : selectedRows())
        cells.append(bridge().listItem(m_hwnd, row));
    return cells;
}

bool QtAccessibleWindow::isRowSelected(int row) const
{
    const AccessibleInfo info = describe();
    // The bounds are tested before the item is read, so a row that is out of range counts as not
    // selected.
    return row >= 0 && row < static_cast<int>(info.items.size()) && info.items[static_cast<std::size_t>(row)].selected;
}

// True means that the layer took the request, not that the row is selected already: the change
// happens once the program's loop runs it.
bool QtAccessibleWindow::selectRow(int row) { return bridge().posted(platform::selectAccessibleItem(m_hwnd, row, true)); }

bool QtAccessibleWindow::unselectRow(int row)
{
    return bridge().posted(platform::selectAccessibleItem(m_hwnd, row, false));
}

}  // namespace qtbackend
