// The printed tape's page geometry, in printer device units: half-inch
// margins, the screen tape's proportions measured in the printer font's
// average character width, and the title over the first page.
#pragma once

#include "platform/Api.h"

#include <string>
#include <vector>

struct PrintLayout {
    int marginX = 0;
    int marginY = 0;
    int lineHeight = 0;
    int markWidth = 0;
    int right = 0;       // the right edge of the mark column
    int pageBottom = 0;  // an entry below this starts a new page

    static PrintLayout compute(int dpiX, int dpiY, int pageHeight, const TEXTMETRIC& metrics);
    int titleX() const { return marginX + (right - marginX) / 2; }
};

// Where one entry goes: its page (0 first) and the top of its text.
struct PrintedLine {
    int page = 0;
    int top = 0;
};
std::vector<PrintedLine> placeLines(const PrintLayout& layout, int entryCount);

// The file part of the tape's name, or the default title for an unnamed tape.
std::string printTitle(const char* fileName);
