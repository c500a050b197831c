// The help viewer's window: a list of the file's topics above the text of
// the chosen one. The text is a list of lines of its own, wrapped to the
// window's width, so that it has a scroll bar and scrolls with the wheel;
// lines the file keeps as they stand are drawn in a fixed-pitch font.
// Up and Down move through the topics; Page Up, Page Down, Home and End
// scroll the text.
#pragma once

#include "helpviewer/HelpFile.h"
#include "platform/Api.h"

#include <string>
#include <vector>

class HelpWindow {
public:
    explicit HelpWindow(HelpFile file);

    bool create(HINSTANCE instance);
    // Shows the topic; false when the file has no such key.
    bool showTopic(const std::string& key);
    HWND handle() const { return m_window; }
    HWND textList() const { return m_text; }

    enum class LineKind { Title, Text, Kept };
    struct Line {
        LineKind kind;
        std::string text;
    };
    const std::vector<Line>& lines() const { return m_lines; }

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool handleKey(WPARAM key);
    void layout();
    void selectTopic(int index);
    void wrapTopic();
    void drawLine(const DRAWITEMSTRUCT& draw) const;
    int textWidth() const;

    HelpFile m_file;
    HWND m_window { 0 };
    HWND m_contents { 0 };
    HWND m_text { 0 };
    int m_topic { -1 };
    int m_wrappedWidth { -1 };
    std::vector<Line> m_lines;
};
