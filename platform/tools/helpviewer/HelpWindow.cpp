/*
 * Shows one topic at a time in a window with two list boxes, titles above and text below.
 * showTopic, a click in the contents and the Up and Down keys meet in selectTopic, which has
 * wrapTopic rebuild m_lines; layout calls wrapTopic too when the size changes. The text list holds
 * line numbers instead of strings, and drawLine fetches each line from m_lines, so the two have to
 * be refilled together. create comes first, because the other steps need its windows.
 */
#include "helpviewer/HelpWindow.h"

#include "helpviewer/TextWrap.h"

#include <algorithm>

namespace {

constexpr const char* CLASS_NAME = "NubrikHelp";
constexpr int CONTENTS_ID = 100;
constexpr int TEXT_ID = 101;
constexpr int MARGIN = 12;
constexpr int CONTENTS_LINES = 6;
// Room inside the text list: its border, the scroll bar and a little air.
constexpr int TEXT_INSET = 6;

HelpWindow* g_window = nullptr;

int lineHeight() { return HIWORD(static_cast<DWORD>(GetDialogBaseUnits())) + 2; }

}  // namespace

// The static window procedure reaches the object through g_window, so the newest HelpWindow gets
// the messages and has to outlive its window.
HelpWindow::HelpWindow(HelpFile file) : m_file(std::move(file)) { g_window = this; }

bool HelpWindow::create(HINSTANCE instance)
{
    WNDCLASS wc;
    wc.lpfnWndProc = &HelpWindow::procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszClassName = CLASS_NAME;
    if (!RegisterClass(&wc))
        return false;
    m_window = CreateWindow(CLASS_NAME, "Nubrik Help", WS_OVERLAPPEDWINDOW, 80, 60, 520, 600, 0, 0, instance, nullptr);
    if (!m_window)
        return false;
    m_contents = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS,
                              0, 0, 10, 10, m_window, CONTENTS_ID, instance, nullptr);
    // Owner-drawn without LBS_HASSTRINGS, this list stores the LPARAM of LB_ADDSTRING itself as
    // item data, which lets wrapTopic pass line numbers.
    m_text = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED,
                          0, 0, 10, 10, m_window, TEXT_ID, instance, nullptr);
    for (const HelpTopic& topic : m_file.topics())
        SendMessage(m_contents, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(topic.title.c_str()));
    layout();
    return true;
}

bool HelpWindow::showTopic(const std::string& key)
{
    const HelpTopic* topic = m_file.find(key);
    if (!topic)
        return false;
    // find returns a pointer into the topics vector, so the distance from its start is the index;
    // the contents list was filled in the same order.
    selectTopic(static_cast<int>(topic - m_file.topics().data()));
    return true;
}

void HelpWindow::selectTopic(int index)
{
    m_topic = index;
    SendMessage(m_contents, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    std::string title = "Nubrik Help - " + m_file.topics()[static_cast<size_t>(index)].title;
    SetWindowText(m_window, title.c_str());
    // textWidth is at least 1, so -1 matches no width and forces a rewrap even when the window has
    // not changed size.
    m_wrappedWidth = -1;
    wrapTopic();
}

int HelpWindow::textWidth() const
{
    RECT client;
    GetClientRect(m_text, &client);
    // With a client width of 480 and a 16 pixel scroll bar, 480 - 16 - 2 * 6 leaves 452 for text.
    return std::max(1, client.right - GetSystemMetrics(SM_CXVSCROLL) - 2 * TEXT_INSET);
}

// The topic as lines of the list: the title, then each paragraph wrapped
// to the width, an empty line between paragraphs; kept lines stay whole.
void HelpWindow::wrapTopic()
{
    if (m_topic < 0 || !m_text)
        return;
    const int width = textWidth();
    // A change of height alone needs no new lines, and it spares the list a refill, which would
    // lose its scroll position.
    if (width == m_wrappedWidth)
        return;
    m_wrappedWidth = width;
    const HelpTopic& topic = m_file.topics()[static_cast<size_t>(m_topic)];
    m_lines.clear();
    m_lines.push_back({ LineKind::Title, topic.title });
    HDC hdc = GetDC(m_text);
    bool previousKept = false;
    for (const std::string& paragraph : topic.paragraphs) {
        const bool kept = paragraph.rfind("  ", 0) == 0;
        // Kept lines of one example stand together.
        if (!(kept && previousKept))
            m_lines.push_back({ LineKind::Text, "" });
        if (kept) {
            m_lines.push_back({ LineKind::Kept, paragraph });
        } else {
            for (std::string& line : wrapText(paragraph, width, [hdc](const std::string& text) {
                     SIZE size {};
                     GetTextExtentPoint(hdc, text.c_str(), static_cast<int>(text.size()), &size);
                     return static_cast<int>(size.cx);
                 }))
                m_lines.push_back({ LineKind::Text, std::move(line) });
        }
        previousKept = kept;
    }
    ReleaseDC(m_text, hdc);
    // Redrawing is off while the list is refilled, so that no half-filled state is painted;
    // InvalidateRect then has the result painted.
    SendMessage(m_text, WM_SETREDRAW, FALSE, 0);
    SendMessage(m_text, LB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        SendMessage(m_text, LB_ADDSTRING, 0, static_cast<LPARAM>(i));
    SendMessage(m_text, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_text, nullptr, TRUE);
}

LRESULT CALLBACK HelpWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // m_window is still 0 while CreateWindow runs, so messages sent during creation go to
    // DefWindowProc; create therefore calls layout itself.
    if (!g_window || g_window->m_window != hwnd)
        return DefWindowProc(hwnd, message, wParam, lParam);
    return g_window->handleMessage(message, wParam, lParam);
}

LRESULT HelpWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        layout();
        return 0;
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = lineHeight();
        return TRUE;
    case WM_DRAWITEM:
        drawLine(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMMAND:
        // The control's id comes in wParam and the notification code in the high word of lParam,
        // the 16-bit Windows packing.
        if (HIWORD(static_cast<ULONG_PTR>(lParam)) == LBN_SELCHANGE) {
            if (wParam == CONTENTS_ID) {
                LRESULT chosen = SendMessage(m_contents, LB_GETCURSEL, 0, 0);
                if (chosen >= 0)
                    selectTopic(static_cast<int>(chosen));
            }
            // The keyboard comes back to the window, where Up and Down
            // move through the topics.
            SetFocus(m_window);
        }
        return 0;
    case WM_MOUSEWHEEL:
        // Over the window's margins the wheel scrolls the text.
        return SendMessage(m_text, message, wParam, lParam);
    case WM_KEYDOWN:
        if (!handleKey(wParam))
            return DefWindowProc(m_window, message, wParam, lParam);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(m_window, message, wParam, lParam);
    }
}

bool HelpWindow::handleKey(WPARAM key)
{
    const int count = static_cast<int>(m_file.topics().size());
    switch (key) {
    case VK_UP:
    case VK_DOWN: {
        // With no topic chosen m_topic is -1, and both keys lead to index 0: Down gives 0, Up
        // gives -2 and is clamped. At either end of the list next equals m_topic and nothing is
        // rebuilt.
        const int next = std::clamp(m_topic + (key == VK_UP ? -1 : 1), 0, count - 1);
        if (count > 0 && next != m_topic)
            selectTopic(next);
        return true;
    }
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END: {
        const WORD code = key == VK_PRIOR ? SB_PAGEUP : key == VK_NEXT ? SB_PAGEDOWN : key == VK_HOME ? SB_TOP : SB_BOTTOM;
        SendMessage(m_text, WM_VSCROLL, code, 0);
        return true;
    }
    case VK_ESCAPE:
        DestroyWindow(m_window);
        return true;
    default:
        return false;
    }
}

void HelpWindow::layout()
{
    RECT client;
    GetClientRect(m_window, &client);
    const int contentsHeight = CONTENTS_LINES * lineHeight();
    const int width = client.right - 2 * MARGIN;
    MoveWindow(m_contents, MARGIN, MARGIN, width, contentsHeight, TRUE);
    // With 18 pixel lines the contents take 108, so the text starts at 24 + 108 = 132; in a client
    // area 600 high it gets 600 - 132 - 12 = 456, and never less than one line.
    const int textTop = 2 * MARGIN + contentsHeight;
    MoveWindow(m_text, MARGIN, textTop, width, std::max(lineHeight(), client.bottom - textTop - MARGIN), TRUE);
    // Wrapping reads the text list's client width, so it has to follow the move.
    wrapTopic();
    InvalidateRect(m_window, nullptr, TRUE);
}

void HelpWindow::drawLine(const DRAWITEMSTRUCT& draw) const
{
    if (draw.itemID < 0 || static_cast<std::size_t>(draw.itemID) >= m_lines.size())
        return;
    // A click on the text selects nothing that shows: every line looks alike.
    const HBRUSH background = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    FillRect(draw.hDC, &draw.rcItem, background);
    const Line& line = m_lines[static_cast<std::size_t>(draw.itemID)];
    SetBkMode(draw.hDC, TRANSPARENT);
    SetTextColor(draw.hDC, GetSysColor(line.kind == LineKind::Title ? COLOR_HIGHLIGHT : COLOR_WINDOWTEXT));
    // previous stays 0 unless a font was selected, so only kept lines put the old font back into
    // the list's device context.
    HGDIOBJ previous = line.kind == LineKind::Kept ? SelectObject(draw.hDC, GetStockObject(ANSI_FIXED_FONT)) : 0;
    TextOut(draw.hDC, draw.rcItem.left + TEXT_INSET, draw.rcItem.top + 1, line.text.c_str(),
            static_cast<int>(line.text.size()));
    if (previous)
        SelectObject(draw.hDC, previous);
}
