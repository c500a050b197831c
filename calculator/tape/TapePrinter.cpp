/*
 * Prints the tape in one pass. The page measures come from the printer's resolution and font,
 * placeLines assigns every entry a page and a height, and printTape walks the entries beside that
 * list. Drawing itself is left to drawEntry, which the screen uses too.
 */
#include "tape/TapePrinter.h"

#include "common/ModuleState.h"
#include "framework/Paths.h"
#include "framework/Printer.h"
#include "tape/Tape.h"
#include "tape/TapeEntry.h"

#include <cstring>

PrintLayout PrintLayout::compute(int dpiX, int dpiY, int pageHeight, const TEXTMETRIC& metrics)
{
    PrintLayout layout;
    layout.marginX = dpiX / 2;
    layout.marginY = dpiY / 2;
    layout.lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    // Widths are in dialog units, quarters of the average character width. At 20 units a character
    // the mark column is 20 * 12 / 4 = 60 wide; multiplying first keeps the fraction from being
    // lost early.
    layout.markWidth = metrics.tmAveCharWidth * 12 / 4;
    layout.right = metrics.tmAveCharWidth * 108 / 4 + layout.marginX;
    layout.pageBottom = pageHeight - layout.lineHeight - layout.marginY;
    return layout;
}

std::vector<PrintedLine> placeLines(const PrintLayout& layout, int entryCount)
{
    // The title stands at the top margin and two empty lines follow it;
    // every later page starts with an entry at the top margin.
    std::vector<PrintedLine> placed;
    // A negative count would turn into a huge size in the cast.
    placed.reserve(static_cast<size_t>(entryCount > 0 ? entryCount : 0));
    int page = 0;
    // The loop adds a line before placing the first entry. With a margin of 150 and lines of 50,
    // the title is at 150 and y starts at 250, so the first entry lands at 300.
    int y = layout.marginY + 2 * layout.lineHeight;
    for (int i = 0; i < entryCount; ++i) {
        if (y > layout.pageBottom) {
            ++page;
            y = layout.marginY;
        } else {
            y += layout.lineHeight;
        }
        placed.push_back({ page, y });
    }
    return placed;
}

std::string printTitle(const char* fileName)
{
    if (!fileName || !*fileName)
        return "Vesk's Nubrik Tape";
    const char* slash = std::strrchr(fileName, PATH_SEPARATOR);
    return slash ? slash + 1 : fileName;
}

void Tape::printTape()
{
    std::string title = printTitle(file.currentName());
    HDC printer = createPrinterDC();
    if (!printer) {
        MessageBox(mainWindowHandle, "Could not connect to printer!", nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Without a started job nothing may be drawn; only the context has to be released.
    if (Escape(printer, STARTDOC, static_cast<int>(title.size()), title.c_str(), nullptr) <= 0) {
        DeleteDC(printer);
        return;
    }
    showWaitCursor();

    TEXTMETRIC metrics;
    GetTextMetrics(printer, &metrics);
    PrintLayout layout = PrintLayout::compute(GetDeviceCaps(printer, LOGPIXELSX), GetDeviceCaps(printer, LOGPIXELSY),
                                              GetDeviceCaps(printer, VERTRES), metrics);
    SetTextAlign(printer, TA_CENTER | TA_TOP);
    TextOut(printer, layout.titleX(), layout.marginY, title.c_str(), static_cast<int>(title.size()));

    std::vector<PrintedLine> placed = placeLines(layout, entries.count());
    int page = 0;
    size_t i = 0;
    for (TapeEntry* entry = entries.first(); entry; entry = entries.next(), ++i) {
        // The page number rises by at most one between entries, so a single NEWFRAME is enough.
        if (placed[i].page != page) {
            Escape(printer, NEWFRAME, 0, nullptr, nullptr);
            page = placed[i].page;
        }
        RECT rect { layout.marginX, placed[i].top, layout.right, placed[i].top + layout.lineHeight };
        drawEntry(*entry, printer, rect, layout.markWidth, Opacity::Transparent);
    }
    // The last page has no following entry to eject it. An empty tape still prints its title page.
    Escape(printer, NEWFRAME, 0, nullptr, nullptr);
    Escape(printer, ENDDOC, 0, nullptr, nullptr);

    restoreCursor();
    DeleteDC(printer);
}
