/*
 * Answers the messages of a static control and paints it as text, frame, filled rectangle or icon.
 * The type bits of the window style choose the path, and they are read anew on each call, so
 * painting and the accessible description follow the current style. An icon comes from the window
 * text at creation or later through STM_SETICON; both store it in the one handle that paint draws.
 * Messages without a case here go to the base class.
 */
#include "controls/StaticControl.h"

#include "controls/ControlDrawing.h"

#include <cstdlib>

namespace platform {
namespace {

// WM_NCHITTEST: the mouse goes on to the window below.
constexpr LRESULT HitTransparent = -1;

}  // namespace

LRESULT StaticControl::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The other kinds keep the window text as something to show, not as a resource name.
        if (kind() == SS_ICON)
            loadIconFromText();
        return 0;
    case STM_SETICON:
        return setIcon(static_cast<HICON>(wParam));
    case STM_GETICON:
        return m_icon;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        return HitTransparent;
    default:
        return Control::handleMessage(message, wParam, lParam);
    }
}

AccessibleInfo StaticControl::describe() const
{
    AccessibleInfo info;
    if (kind() == SS_ICON)
        info.role = AccessibleRole::Icon;
    else if (isFrame() || isFilledRect())
        info.role = AccessibleRole::Decoration;
    else
        info.role = AccessibleRole::Label;
    // A decoration reports no text. Elsewhere the mnemonic marks are removed, except under
    // SS_NOPREFIX, where an & is an ordinary character.
    if (info.role != AccessibleRole::Decoration)
        info.text = (style() & SS_NOPREFIX) ? text() : withoutMnemonics(text());
    info.states |= focusAndEnabledStates();
    return info;
}

bool StaticControl::isFrame() const
{
    const DWORD k = kind();
    return k == SS_BLACKFRAME || k == SS_GRAYFRAME || k == SS_WHITEFRAME;
}

bool StaticControl::isFilledRect() const
{
    const DWORD k = kind();
    return k == SS_BLACKRECT || k == SS_GRAYRECT || k == SS_WHITERECT;
}

COLORREF StaticControl::decorationColor() const
{
    switch (kind()) {
    case SS_BLACKFRAME:
    case SS_BLACKRECT:
        return GetSysColor(COLOR_WINDOWFRAME);
    case SS_GRAYFRAME:
    case SS_GRAYRECT:
        return GetSysColor(COLOR_BTNSHADOW);
    // Covers the white frame and the white rectangle; paint asks for a colour just for frames and
    // filled rectangles.
    default:
        return GetSysColor(COLOR_BTNHIGHLIGHT);
    }
}

void StaticControl::paint(HDC hdc, const RECT& client)
{
    const ControlDrawing drawing(hdc);
    if (isFilledRect()) {
        drawing.fill(client, decorationColor());
    } else if (isFrame()) {
        paintFrame(drawing, client);
    } else if (kind() == SS_ICON) {
        // The background is filled even without an icon, so nothing of an earlier one stays behind
        // after it is replaced or taken away.
        drawing.fillWithBrush(client, ControlDrawing::parentBackground(window()));
        if (m_icon)
            DrawIcon(hdc, 0, 0, m_icon);
    } else {
        paintText(drawing, client);
    }
}

void StaticControl::paintText(const ControlDrawing& drawing, const RECT& client) const
{
    drawing.fillWithBrush(client, ControlDrawing::parentBackground(window()));
    UINT format = DT_EXPANDTABS;
    switch (kind()) {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    // These two stay on one line, so a long text is cut off instead of wrapped.
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        format |= DT_LEFT | DT_SINGLELINE;
        break;
    // SS_LEFT arrives here, as does any type not named above.
    default:
        format |= DT_LEFT | DT_WORDBREAK;
        break;
    }
    // Without this flag, DrawText-style formatting takes & as a mnemonic mark instead of showing
    // it.
    if (style() & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    const COLORREF color = isEnabled() ? ControlDrawing::parentTextColor(window()) : GetSysColor(COLOR_GRAYTEXT);
    drawing.text(client, text(), format, color);
}

void StaticControl::paintFrame(const ControlDrawing& drawing, const RECT& client) const
{
    // The inside shows the parent's background, except where a sibling (the
    // text a frame surrounds) lies: that one paints itself, whichever of the
    // two is painted first.
    const HBRUSH background = ControlDrawing::parentBackground(window());
    // The inset leaves a pixel on each side for the frame, which is drawn after the background.
    for (const RECT& part : ControlDrawing::partsNotUnderSiblings(window(), ControlDrawing::inset(client, 1, 1)))
        drawing.fillWithBrush(part, background);
    drawing.frame(client, decorationColor());
}

void StaticControl::loadIconFromText()
{
    // Leaves the handle at 0, so paint shows the background alone until STM_SETICON brings an
    // icon. It also means the first character can be read below.
    if (text().empty())
        return;
    // The icon is looked up in the module the window belongs to. For "#12", the conversion starts
    // after the # and yields 12; any other text is itself the resource name.
    const auto instance = static_cast<HINSTANCE>(GetWindowLong(window(), GWL_HINSTANCE));
    // "#12" names the icon by number.
    if (text()[0] == '#')
        m_icon = LoadIcon(instance, MAKEINTRESOURCE(std::atoi(text().c_str() + 1)));
    else
        m_icon = LoadIcon(instance, text().c_str());
}

LRESULT StaticControl::setIcon(HICON icon)
{
    // The old handle goes back to the sender as the result of STM_SETICON. Neither icon is
    // destroyed here, so releasing them stays with whoever owns them.
    const HICON previous = m_icon;
    m_icon = icon;
    invalidate();
    return previous;
}

}  // namespace platform
