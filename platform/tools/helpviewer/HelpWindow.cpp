#include "helpviewer/HelpWindow.h"

#include <algorithm>

namespace {

constexpr const char* CLASS_NAME = "NubrikHelp";
constexpr int CONTENTS_ID = 100;
constexpr int MARGIN = 12;
constexpr int CONTENTS_LINES = 6;

HelpWindow* g_window = nullptr;

int lineHeight()
{
    return HIWORD(static_cast<DWORD>(GetDialogBaseUnits())) + 2;
}

}  // namespace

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
    m_window = CreateWindow(CLASS_NAME, "Nubrik Help", WS_OVERLAPPEDWINDOW, 80, 60, 520, 600, 0,
                            0, instance, nullptr);
    if (!m_window)
        return false;
    m_contents = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS,
                              0, 0, 10, 10, m_window, CONTENTS_ID, instance, nullptr);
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
    selectTopic(static_cast<int>(topic - m_file.topics().data()));
    return true;
}

void HelpWindow::selectTopic(int index)
{
    m_topic = index;
    m_scroll = 0;
    SendMessage(m_contents, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    std::string title = "Nubrik Help - " + m_file.topics()[static_cast<size_t>(index)].title;
    SetWindowText(m_window, title.c_str());
    InvalidateRect(m_window, nullptr, TRUE);
}

LRESULT CALLBACK HelpWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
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
    case WM_PAINT:
        paint();
        return 0;
    case WM_COMMAND:
        if (wParam == CONTENTS_ID && HIWORD(static_cast<ULONG_PTR>(lParam)) == LBN_SELCHANGE) {
            LRESULT chosen = SendMessage(m_contents, LB_GETCURSEL, 0, 0);
            if (chosen >= 0)
                selectTopic(static_cast<int>(chosen));
            SetFocus(m_window);
        }
        return 0;
    case WM_MOUSEWHEEL:
        scrollBy(-static_cast<INT16>(HIWORD(static_cast<ULONG_PTR>(lParam))) / 120 * 3 * lineHeight());
        return 0;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_UP: scrollBy(-lineHeight()); break;
        case VK_DOWN: scrollBy(lineHeight()); break;
        case VK_PRIOR: scrollBy(-10 * lineHeight()); break;
        case VK_NEXT: scrollBy(10 * lineHeight()); break;
        case VK_HOME: scrollBy(-m_contentHeight); break;
        case VK_END: scrollBy(m_contentHeight); break;
        case VK_ESCAPE: DestroyWindow(m_window); break;
        default: break;
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(m_window, message, wParam, lParam);
    }
}

void HelpWindow::layout()
{
    RECT client;
    GetClientRect(m_window, &client);
    MoveWindow(m_contents, MARGIN, MARGIN, client.right - 2 * MARGIN, CONTENTS_LINES * lineHeight(), TRUE);
    InvalidateRect(m_window, nullptr, TRUE);
}

void HelpWindow::scrollBy(int pixels)
{
    RECT client;
    GetClientRect(m_window, &client);
    int visible = client.bottom - (2 * MARGIN + CONTENTS_LINES * lineHeight());
    int limit = std::max(0, m_contentHeight - visible + MARGIN);
    int scroll = std::clamp(m_scroll + pixels, 0, limit);
    if (scroll != m_scroll) {
        m_scroll = scroll;
        InvalidateRect(m_window, nullptr, TRUE);
    }
}

// Draws the paragraphs from top; with DT_CALCRECT it only measures them.
int HelpWindow::textHeight(HDC hdc, int width)
{
    if (m_topic < 0)
        return 0;
    const HelpTopic& topic = m_file.topics()[static_cast<size_t>(m_topic)];
    int height = 0;
    for (const std::string& paragraph : topic.paragraphs) {
        RECT box { 0, 0, width, 0 };
        DrawText(hdc, paragraph.c_str(), -1, &box, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT | DT_EXPANDTABS);
        height += box.bottom - box.top + lineHeight() / 2;
    }
    return height + 2 * lineHeight();
}

void HelpWindow::paint()
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_window, &ps);
    RECT client;
    GetClientRect(m_window, &client);
    int width = client.right - 2 * MARGIN;
    int top = 2 * MARGIN + CONTENTS_LINES * lineHeight();
    m_contentHeight = textHeight(hdc, width);
    if (m_topic >= 0) {
        const HelpTopic& topic = m_file.topics()[static_cast<size_t>(m_topic)];
        SetBkMode(hdc, TRANSPARENT);
        int y = top - m_scroll;
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
        if (y + lineHeight() > top)
            TextOut(hdc, MARGIN, y, topic.title.c_str(), -1);
        y += 2 * lineHeight();
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        for (const std::string& paragraph : topic.paragraphs) {
            RECT box { MARGIN, y, MARGIN + width, y };
            DrawText(hdc, paragraph.c_str(), -1, &box, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT | DT_EXPANDTABS);
            if (box.bottom > top)
                DrawText(hdc, paragraph.c_str(), -1, &box, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
            y = box.bottom + lineHeight() / 2;
        }
    }
    EndPaint(m_window, &ps);
}
