/*
 * Turns window messages into operations on an EditBuffer and lets an EditView measure, scroll and
 * draw the result. handleMessage offers each message to handleEditMessage first and deals with the
 * rest itself or passes it to Control. Changes of the text end in textEdited, or in onSetText when
 * the whole text is set from outside; both repaint, update the window manager's copy and notify
 * the parent. Moves of the caret end in caretMoved, which repaints without notifying.
 */
#include "controls/EditControl.h"

#include "accessibility/AccessibleEvents.h"
#include "controls/ClipboardText.h"
#include "text/Utf8Text.h"

namespace platform {
namespace {

// The cast to a signed 16-bit value matters during a captured drag: left of the window the low
// word may be 0xFFFB, which has to read as -5.
int pointX(LPARAM point) { return static_cast<INT16>(LOWORD(static_cast<std::uintptr_t>(point))); }

bool keyDown(int key) { return GetKeyState(key) < 0; }

}  // namespace

LRESULT EditControl::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled = true;
    const LRESULT result = handleEditMessage(message, wParam, lParam, &handled);
    if (handled)
        return result;
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // The name can be a resource ordinal in place of a pointer, which must not be read as a
        // string. The initial text goes straight into the buffer, so the parent gets no EN_CHANGE
        // for it and the field does not count as modified.
        if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName))
            m_buffer.setText(create->lpszName);
        return Control::handleMessage(message, wParam, lParam);
    }
    case WM_SETTEXT:
        return onSetText(lParam);
    case WM_GETTEXT:
        return copyText(m_buffer.text(), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_buffer.text().size());
    case WM_GETDLGCODE:
        // Tells the dialog manager to leave characters and arrow keys to the field instead of
        // using them to move between controls. DLGC_HASSETSEL marks it as a control that
        // understands EM_SETSEL.
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_KEYDOWN:
        onKeyDown(wParam);
        return 0;
    case WM_CHAR:
        onChar(wParam);
        return 0;
    case WM_LBUTTONDOWN:
        onMouseDown(lParam, wParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        onDoubleClick(lParam);
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(lParam);
        return 0;
    case WM_LBUTTONUP:
        onMouseUp();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        onFocus(message == WM_SETFOCUS ? FocusChange::Gained : FocusChange::Lost);
        return 0;
    case WM_SIZE:
        // A new width changes how much text fits, so the scroll offset is worked out again.
        keepCaretVisible();
        return Control::handleMessage(message, wParam, lParam);
    default:
        return Control::handleMessage(message, wParam, lParam);
    }
}

// The field's own messages and the clipboard and undo messages.
LRESULT EditControl::handleEditMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled)
{
    switch (message) {
    case EM_GETSEL:
        return MAKELPARAM(static_cast<WORD>(m_buffer.selectionStart()), static_cast<WORD>(m_buffer.selectionEnd()));
    case EM_SETSEL:
        return onSetSelection(wParam, lParam);
    case EM_REPLACESEL:
        // Goes to replaceSelection directly, so a program can change a read-only field through
        // this message while typing and pasting are refused.
        replaceSelection(lParam ? reinterpret_cast<const char*>(lParam) : "", Notify::Yes);
        return 0;
    case EM_LIMITTEXT:
        m_buffer.setLimit(wParam);
        return 0;
    case EM_GETMODIFY:
        return m_modified;
    case EM_SETMODIFY:
        m_modified = wParam != 0;
        return 0;
    case EM_CANUNDO:
        return m_buffer.canUndo();
    case EM_UNDO:
    case WM_UNDO:
        undo();
        return TRUE;
    case EM_SETREADONLY:
        // The style bit is the only record of the read-only state: isReadOnly and the view both
        // read it from there. The repaint is needed because the background colour depends on it.
        SetWindowLong(window(), GWL_STYLE, static_cast<LONG>(wParam ? style() | ES_READONLY : style() & ~ES_READONLY));
        invalidate();
        return TRUE;
    case EM_GETRECT:
        return onGetRect(lParam);
    case EM_GETLINECOUNT:
        return 1;
    case WM_CUT:
        cut();
        return 0;
    case WM_COPY:
        copy();
        return 0;
    case WM_PASTE:
        paste();
        return 0;
    case WM_CLEAR:
        clearSelection();
        return 0;
    default:
        *handled = false;
        return 0;
    }
}

AccessibleInfo EditControl::describe() const
{
    AccessibleInfo info;
    info.role = AccessibleRole::TextField;
    // For a password the text, selection and caret keep their default values, since the positions
    // alone would hint at its length.
    if (!isPassword()) {
        info.text = m_buffer.text();
        info.selectionStart = m_buffer.selectionStart();
        info.selectionEnd = m_buffer.selectionEnd();
        info.caret = m_buffer.caret();
    }
    info.states |= focusAndEnabledStates();
    if (isReadOnly())
        info.states |= AccessibleReadOnly;
    if (isPassword())
        info.states |= AccessiblePassword;
    return info;
}

// --- Messages -------------------------------------------------------------------------

LRESULT EditControl::onSetText(LPARAM text)
{
    const char* newText = reinterpret_cast<const char*>(text);
    m_buffer.setText(newText ? newText : "");
    m_modified = false;
    m_view.resetScroll();
    keepCaretVisible();
    invalidate();
    // Calls DefWindowProc directly because SetWindowText would send WM_SETTEXT and come back into
    // this method. Unlike textEdited, this path clears the modified flag, and the buffer's setText
    // has already dropped the undo step.
    DefWindowProc(window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_buffer.text().c_str()));
    raiseAccessibleEvent(AccessibleEvent::ValueChanged, window());
    notifyParent(EN_UPDATE);
    notifyParent(EN_CHANGE);
    return TRUE;
}

LRESULT EditControl::onSetSelection(WPARAM wParam, LPARAM lParam)
{
    int start = 0;
    int end = 0;
    // With start 0 this form selects the whole text. In the packed form, a low word of 2 and a
    // high word of 5 select bytes 2 to 5, and a high word of 0xFFFF reads as -1, the end of the
    // text.
    if (lParam == -1) {
        // The newer form: start in wParam, -1 in lParam for the end of the text.
        start = static_cast<INT16>(wParam);
        end = -1;
    } else {
        start = static_cast<INT16>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        end = static_cast<INT16>(HIWORD(static_cast<std::uintptr_t>(lParam)));
    }
    const std::size_t length = m_buffer.text().size();
    if (start < 0) {
        // A negative start drops the selection and leaves the caret where it is.
        m_buffer.select(m_buffer.caret(), m_buffer.caret());
    } else {
        const std::size_t last = end < 0 ? length : static_cast<std::size_t>(end);
        m_buffer.select(static_cast<std::size_t>(start), last);
    }
    caretMoved();
    return TRUE;
}

LRESULT EditControl::onGetRect(LPARAM rect) const
{
    if (auto* out = reinterpret_cast<RECT*>(rect))
        *out = textArea();
    return 0;
}

// --- Keyboard and mouse -----------------------------------------------------------

void EditControl::onKeyDown(WPARAM key)
{
    const bool shift = keyDown(VK_SHIFT);
    const bool control = keyDown(VK_CONTROL);
    // The virtual key codes of the letters equal their upper-case ASCII codes. With Shift held as
    // well, a letter falls through to the switch below, where no case takes it.
    if (control && !shift && key >= 'A' && key <= 'Z') {
        onShortcut(key);
        return;
    }
    const SelectionMove how = shift ? SelectionMove::Extend : SelectionMove::Collapse;
    const std::size_t caret = m_buffer.caret();
    // Without Shift an arrow first collapses a selection to the side it points to.
    const bool collapse = !shift && !control && m_buffer.hasSelection();
    switch (key) {
    case VK_LEFT:
        // With bytes 1 to 4 selected, Left goes to 1 and Right to 4, wherever the caret was. With
        // Ctrl or Shift the move starts from the caret instead.
        move(collapse ? m_buffer.selectionStart()
                      : (control ? m_buffer.wordBefore(caret) : m_buffer.characterBefore(caret)),
             how);
        break;
    case VK_RIGHT:
        move(collapse ? m_buffer.selectionEnd() : (control ? m_buffer.wordAfter(caret) : m_buffer.characterAfter(caret)),
             how);
        break;
    case VK_HOME:
        move(0, how);
        break;
    case VK_END:
        move(m_buffer.text().size(), how);
        break;
    case VK_DELETE:
        if (shift)
            cut();
        else if (isReadOnly())
            MessageBeep(0);
        else if (m_buffer.deleteForward())
            textEdited();
        break;
    case VK_INSERT:
        if (control)
            copy();
        else if (shift)
            paste();
        break;
    default:
        break;
    }
}

void EditControl::onShortcut(WPARAM letter)
{
    switch (letter) {
    case 'A':
        m_buffer.selectAll();
        caretMoved();
        break;
    case 'C':
        copy();
        break;
    case 'X':
        cut();
        break;
    case 'V':
        paste();
        break;
    case 'Z':
        undo();
        break;
    default:
        break;
    }
}

void EditControl::onChar(WPARAM character)
{
    if (character == VK_BACK) {
        if (isReadOnly())
            MessageBeep(0);
        else if (m_buffer.deleteBackward())
            textEdited();
        return;
    }
    // Control characters (Tab, Enter, Esc and what Ctrl with a letter types)
    // are keys, not text: the clipboard keys are handled as keys above.
    if (character < 0x20 || character == 0x7F)
        return;
    // A character beyond U+FFFF arrives as two WM_CHAR messages. The first half is only stored,
    // and nothing is typed until the second comes.
    if (character >= 0xD800 && character <= 0xDBFF) {
        m_highSurrogate = character;
        return;
    }
    char32_t code = character;
    if (character >= 0xDC00 && character <= 0xDFFF) {
        if (!m_highSurrogate)
            return;
        // Each half carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. A
        // second half without a stored first one was dropped above.
        code = 0x10000 + ((static_cast<char32_t>(m_highSurrogate) - 0xD800) << 10) + (character - 0xDC00);
    }
    m_highSurrogate = 0;
    typeText(utf8::encode(code));
}

void EditControl::onMouseDown(LPARAM point, WPARAM keys)
{
    // Focus comes before the caret is placed, so a selection the parent makes on EN_SETFOCUS gives
    // way to the click.
    if (!hasFocus())
        SetFocus(window());
    move(positionAtX(pointX(point)), (keys & MK_SHIFT) ? SelectionMove::Extend : SelectionMove::Collapse);
    // Capture keeps the mouse messages coming while the pointer is outside the window, which lets
    // a drag scroll the text and makes sure the button's release is seen.
    SetCapture(window());
    m_tracking = true;
}

void EditControl::onMouseMove(LPARAM point)
{
    // Dragging past either end scrolls, because the caret follows the pointer.
    if (m_tracking)
        move(positionAtX(pointX(point)), SelectionMove::Extend);
}

void EditControl::onMouseUp()
{
    // A release without a press tracked here must not give up a capture this field did not take.
    if (!m_tracking)
        return;
    m_tracking = false;
    ReleaseCapture();
}

void EditControl::onDoubleClick(LPARAM point)
{
    // The second press of a double click arrives as its own message because the class has
    // CS_DBLCLKS. It does not start tracking, so small movements before the release leave the word
    // selected.
    m_buffer.selectWordAt(positionAtX(pointX(point)));
    caretMoved();
}

void EditControl::onFocus(FocusChange change)
{
    const bool gained = change == FocusChange::Gained;
    if (!gained && m_tracking) {
        m_tracking = false;
        // The capture may already have passed to another window, and ReleaseCapture would take it
        // away from there.
        if (GetCapture() == window())
            ReleaseCapture();
    }
    // The caret, the frame colour and usually the highlight depend on the focus.
    invalidate();
    notifyParent(gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

// --- Editing ----------------------------------------------------------------------------

void EditControl::typeText(std::string text)
{
    if (isReadOnly()) {
        MessageBeep(0);
        return;
    }
    replaceSelection(std::move(text), Notify::Yes);
}

std::string EditControl::convertedCase(std::string text) const
{
    // Only ASCII letters change: other scripts have no single-byte mapping
    // and a file name must not change its bytes behind the user's back.
    const DWORD s = style();
    for (char& c : text) {
        if ((s & ES_UPPERCASE) && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if ((s & ES_LOWERCASE) && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

void EditControl::replaceSelection(std::string text, Notify notifyLimit)
{
    // The buffer call stands first in the condition because it does the edit, which must happen
    // whatever notifyLimit says. Its false only reports that the insertion was cut. Case
    // conversion touches single ASCII bytes, so it does not change the length the limit is checked
    // against.
    if (!m_buffer.replaceSelection(convertedCase(std::move(text))) && notifyLimit == Notify::Yes) {
        MessageBeep(0);
        notifyParent(EN_MAXTEXT);
    }
    textEdited();
}

void EditControl::cut()
{
    if (isPassword() || !m_buffer.hasSelection())
        return;
    // Copying has to come first, as clearing removes the selection. In a read-only field the text
    // is still copied, and clearSelection then beeps and leaves it in place.
    copy();
    clearSelection();
}

void EditControl::copy() const
{
    // A password never leaves the field.
    if (isPassword() || !m_buffer.hasSelection())
        return;
    if (!ClipboardText::write(window(), m_buffer.selectedText()))
        MessageBeep(0);
}

void EditControl::paste()
{
    if (isReadOnly()) {
        MessageBeep(0);
        return;
    }
    std::optional<std::string> text = ClipboardText::read(window());
    if (!text)
        return;
    // One line is all a single-line field holds: the paste ends at the first line break.
    const std::size_t lineEnd = text->find_first_of("\r\n");
    if (lineEnd != std::string::npos)
        text->resize(lineEnd);
    replaceSelection(std::move(*text), Notify::Yes);
}

void EditControl::clearSelection()
{
    if (isReadOnly()) {
        MessageBeep(0);
        return;
    }
    // Without a selection nothing is removed, so the check saves the parent a false EN_CHANGE and
    // keeps the modified flag as it is. An empty insertion cannot exceed the limit, hence
    // Notify::No.
    if (m_buffer.hasSelection())
        replaceSelection({}, Notify::No);
}

void EditControl::undo()
{
    if (!isReadOnly() && m_buffer.undo())
        textEdited();
}

void EditControl::textEdited()
{
    m_modified = true;
    keepCaretVisible();
    invalidate();
    // SetWindowText would arrive as WM_SETTEXT, and onSetText would then move the caret to the
    // start, drop the undo step and clear the modified flag.
    DefWindowProc(window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_buffer.text().c_str()));
    raiseAccessibleEvent(AccessibleEvent::ValueChanged, window());
    // The parent may read or replace the text while it handles these, so they come last, when the
    // buffer, the scroll offset and the window manager's copy agree.
    notifyParent(EN_UPDATE);
    notifyParent(EN_CHANGE);
}

void EditControl::caretMoved()
{
    keepCaretVisible();
    invalidate();
}

void EditControl::move(std::size_t position, SelectionMove how)
{
    m_buffer.moveCaret(position, how);
    caretMoved();
}

// --- Geometry --------------------------------------------------------------------------------

RECT EditControl::textArea() const
{
    m_view.setOwnBorder(drawsOwnBorder());
    return m_view.textArea();
}

std::size_t EditControl::positionAtX(int x) const
{
    // The border shifts the text area, so it is passed on before each measurement; otherwise
    // clicks and painting could use different origins.
    m_view.setOwnBorder(drawsOwnBorder());
    HDC hdc = acquireDc();
    const std::size_t position = m_view.positionAtX(hdc, x);
    releaseDc(hdc);
    return position;
}

void EditControl::keepCaretVisible()
{
    m_view.setOwnBorder(drawsOwnBorder());
    HDC hdc = acquireDc();
    m_view.keepCaretVisible(hdc);
    releaseDc(hdc);
}

void EditControl::paint(HDC hdc, const RECT& client)
{
    m_view.setOwnBorder(drawsOwnBorder());
    m_view.paint(hdc, client, hasFocus());
}

}  // namespace platform
