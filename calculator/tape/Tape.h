// The tape: the calculation's record, its owner-drawn list in the main
// window, its files, printing, copy texts and configuration.
#pragma once

#include "common/Component.h"
#include "engine/CalculationTape.h"
#include "framework/NamedFile.h"
#include "tape/EntryList.h"
#include "tape/TapeEntry.h"
#include "tape/TapeFile.h"

#include <memory>

constexpr WORD MaxTapeEntries = 150;

enum class SelectionUpdate { Normal, Force };
// Declined: the user cancelled the name dialog or refused the overwrite.
enum class SaveOutcome { Saved, Declined, Failed };
enum class Opacity { Transparent, Opaque };
// A negative is drawn in the red that reads on the line's background.
enum class LineLook { Plain, Selected };

class Tape : public Component, public CalculationTape {
public:
    Tape();
    ~Tape() override;

    // Component
    HWND create(int y) override;
    void moveTo(int y) override;

    // CalculationTape
    void appendLine(double value, INT16 opcode, char mark, char prefix) override;
    std::vector<RecordedLine> selectedLines() override;

    // The model and its list. appendEntry takes ownership of the entry.
    void appendEntry(TapeEntry* entry);
    // The selected entries in tape order (borrowed pointers); their number.
    WORD collectSelected(EntryList& list);
    void deleteSelected();
    void clearTape();
    void removeAllEntries();
    void selectLines(WORD command);
    void reformatAll();
    int layoutHeight() const;
    // The column's height for the tape is overhead + lines x line height.
    static int lineHeight();
    static int overhead();
    int fitToHeight(int available);
    void fillList();
    void onMeasureItem(MEASUREITEMSTRUCT* measure);
    void onDrawItem(const DRAWITEMSTRUCT* draw);
    void updateSelectionMenu(bool selected, SelectionUpdate update);
    void drawEntry(const TapeEntry& entry, HDC hdc, const RECT& rect, int markWidth, Opacity opacity,
                   LineLook look = LineLook::Plain);

    // Files.
    void fileCommand(WORD command);
    void openTape();
    // A save that does not happen leaves the file name and the modified flag as they were.
    SaveOutcome saveTape();
    SaveOutcome saveTapeAs();
    bool confirmSave();
    bool canExit();
    void printTape();

    // Copy texts of the selected lines (commands 31/32 with marks, 361 numbers only).
    void buildCopyText(WORD command, String& plain, String& rtf);

    // Configuration.
    bool configure();
    void readSettings(const char* profilePath);
    void writeSettings(const char* profilePath);

    // A bulk change (a paste of many lines) holds the list's redrawing off
    // and defers the formatting of new lines and the list's updates until
    // the outermost end, which formats the lines kept, brings the list up
    // to date and repaints it once.
    void beginBulkChange();
    void endBulkChange();
    // Within a long bulk change: the list shows the lines kept so far.
    void showBulkProgress();

    EntryList entries;
    WORD exitStyle { 2 };  // 0 Save Tape, 1 Ignore Tape, 2 Ask About Saving
    NamedFile file;
    WORD lines { 5 };

    // The most recently appended entry was a total.
    bool afterTotal { false };
    // At least one line is selected; the Edit menu follows it.
    bool hasSelection { false };
    // Pixels, set when the list box measures its items.
    int itemMargin { 0 };
    int markWidth { 0 };

private:
    void setRedraw(bool on);
    void repaintList();
    void retireOldestEntry();
    void showAppended(TapeEntry* entry, bool removedOldest);
    // Brings the list box up to date after appends of a bulk change.
    void catchUpList();
    void formatKeptEntries();
    void scrollToNewest();
    bool readRejected(TapeReadResult result);
    void showWaitCursor();
    void restoreCursor();

    int m_bulkChanges { 0 };
    std::unique_ptr<TapeEntry::DeferredFormatting> m_deferredFormatting;
    // During a bulk change the list box is updated once, at the end: it
    // is behind the entries.
    bool m_listBehind { false };
    // Whether the list may still show entries that retire next; false once
    // a bulk change has emptied it.
    bool m_listMayHoldOldest { true };
    HCURSOR m_previousCursor { 0 };
};
