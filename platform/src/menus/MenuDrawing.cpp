/*
 * Draws the shared pieces of the bar and the pop-ups and measures their text. Shapes are made of
 * filled rectangles with a brush that is created from the system colour and deleted within the
 * same call, so no drawing object outlives it.
 */
#include "menus/MenuDrawing.h"

#include "layer/Backend.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

void fillWithSystemColor(HDC hdc, const RECT& rect, int colorIndex)
{
    HBRUSH brush = CreateSolidBrush(GetSysColor(colorIndex));
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void drawMenuText(HDC hdc, const std::string& text, RECT rect, UINT format, int colorIndex)
{
    // Keeps the background, such as a highlight filled beforehand, visible behind the letters.
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(colorIndex));
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_SINGLELINE | DT_VCENTER);
}

namespace {

// A stroke as a run of small squares, thick enough to read at any size.
void drawStroke(HDC hdc, HBRUSH brush, int x1, int y1, int x2, int y2, int thickness)
{
    // Stepping along the longer axis leaves no gaps. A stroke of no length draws one dot, and the
    // test on steps avoids a division by zero.
    int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= steps; ++i) {
        int x = steps ? x1 + (x2 - x1) * i / steps : x1;
        int y = steps ? y1 + (y2 - y1) * i / steps : y1;
        RECT dot { x, y, x + thickness, y + thickness };
        FillRect(hdc, &dot, brush);
    }
}

}  // namespace

void drawCheckMark(HDC hdc, const RECT& box, int colorIndex)
{
    // In a 20 by 20 box at the origin the size is 10 and the thickness 2: the strokes run from
    // (5,10) to (8,13) and on to (13,5).
    int size = std::max(6, std::min(box.right - box.left, box.bottom - box.top) / 2);
    int left = box.left + (box.right - box.left - size) / 2;
    int top = box.top + (box.bottom - box.top - size) / 2;
    int thickness = std::max(2, size / 6);
    HBRUSH brush = CreateSolidBrush(GetSysColor(colorIndex));
    drawStroke(hdc, brush, left, top + size / 2, left + size / 3, top + size - thickness, thickness);
    drawStroke(hdc, brush, left + size / 3, top + size - thickness, left + size - thickness, top, thickness);
    DeleteObject(brush);
}

void drawSubmenuArrow(HDC hdc, const RECT& box, int colorIndex)
{
    // Columns shrink towards the right to form the point: a box 20 high gives half = 4 and columns
    // 8, 6, 4 and 2 pixels high.
    int half = std::max(3, (box.bottom - box.top) / 5);
    int left = box.left + (box.right - box.left - half) / 2;
    int middle = (box.top + box.bottom) / 2;
    HBRUSH brush = CreateSolidBrush(GetSysColor(colorIndex));
    for (int column = 0; column < half; ++column) {
        int reach = half - column;
        RECT line { left + column, middle - reach, left + column + 1, middle + reach };
        FillRect(hdc, &line, brush);
    }
    DeleteObject(brush);
}

std::string withoutMnemonicMarks(const std::string& text)
{
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // The mark is skipped and the character after it is taken as it is, so "A&&B" gives "A&B".
        // A lone '&' at the end is dropped.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '&')
            continue;
        shown += text[i];
    }
    return shown;
}

int menuTextWidth(const std::string& shownText)
{
    Canvas* canvas = backend().measuringCanvas();
    // Without a canvas the width is an estimate: 5 characters at an average of 7 pixels give 35.
    if (!canvas)
        return static_cast<int>(shownText.size()) * backend().uiFontMetrics().averageCharWidth;
    canvas->setFont(FontRole::Ui);
    return canvas->textWidth(shownText);
}

}  // namespace platform
