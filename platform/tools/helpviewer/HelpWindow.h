// The help viewer's window: a list of the file's topics above the text of
// the chosen one, which scrolls with the wheel and the keys.
#pragma once

#include "helpviewer/HelpFile.h"
#include "platform/Api.h"

class HelpWindow {
public:
    explicit HelpWindow(HelpFile file);

    bool create(HINSTANCE instance);
    // Shows the topic; false when the file has no such key.
    bool showTopic(const std::string& key);
    HWND handle() const { return m_window; }

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void layout();
    void paint();
    int textHeight(HDC hdc, int width);
    void scrollBy(int pixels);
    void selectTopic(int index);

    HelpFile m_file;
    HWND m_window { 0 };
    HWND m_contents { 0 };
    int m_topic { -1 };
    int m_scroll { 0 };
    int m_contentHeight { 0 };
};
