// The tape's model and the list box that mirrors it: item i of the list is
// entry i of the tape, and its item data is the entry pointer.
#include "tape/Tape.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "tape/TapeEntry.h"

#include <new>
#include <vector>

namespace {

constexpr INT16 NewLineOpcode = 10;

std::vector<int> selectedIndices(HWND list)
{
    LRESULT count = SendMessage(list, LB_GETSELCOUNT, 0, 0);
    if (count <= 0)
        return {};
    std::vector<int> indices(static_cast<size_t>(count));
    LRESULT got = SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(count),
                              reinterpret_cast<LPARAM>(indices.data()));
    indices.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return indices;
}

TapeEntry* itemEntry(HWND list, int index)
{
    ULONG_PTR data = 0;
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&data));
    return reinterpret_cast<TapeEntry*>(data);
}

}  // namespace

Tape::Tape()
    : Component("History", CMD_TAPE)
{
    // The largest file any count of records could make; a larger one is
    // not a tape and is refused before it is read.
    file.setLargestSize(TapeFile::HeaderSize + TapeFile::RecordSize * 32767);
}

Tape::~Tape()
{
    catchUpList();
    removeAllEntries();
}

void Tape::appendEntry(TapeEntry* entry)
{
    if (afterTotal) {
        afterTotal = false;
        // A total is followed by one empty line before the next real line.
        if (!entry->isBlank())
            appendEntry(new TapeEntry(0.0, NewLineOpcode, ' ', ' '));
    }
    bool removed = false;
    if (entries.count() >= MaxTapeEntries) {
        retireOldestEntry();
        removed = true;
    }
    entries.append(entry);
    file.modified = 1;

    if (componentWindow && m_bulkChanges > 0)
        m_listBehind = true;
    else if (componentWindow)
        showAppended(entry, removed);
    if (entry->mark == 'T')
        afterTotal = true;
}

void Tape::appendLine(double value, INT16 opcode, char mark, char prefix)
{
    TapeEntry* entry = new (std::nothrow) TapeEntry(value, opcode, mark, prefix);
    if (entry != nullptr)
        appendEntry(entry);
}

std::vector<RecordedLine> Tape::selectedLines()
{
    EntryList selected;
    collectSelected(selected);
    std::vector<RecordedLine> lines;
    lines.reserve(selected.count());
    for (TapeEntry* entry = selected.first(); entry != nullptr; entry = selected.next())
        lines.push_back({ entry->value, entry->opcode, entry->mark });
    return lines;
}

void Tape::retireOldestEntry()
{
    TapeEntry* oldest = entries.removeAt(EntryList::Move::First);
    // During a bulk change the list box is behind: it still shows the
    // entries of the bulk change's start, oldest first, less those retired
    // since. Its first item is then this entry, which goes with it, so
    // that nothing of a retired line is kept however long the paste is.
    // Once the list is empty it is not asked again until it catches up.
    if (m_bulkChanges > 0 && componentWindow && m_listMayHoldOldest) {
        if (SendMessage(componentWindow, LB_GETCOUNT, 0, 0) > 0)
            SendMessage(componentWindow, LB_DELETESTRING, 0, 0);
        else
            m_listMayHoldOldest = false;
    }
    delete oldest;
}

void Tape::showAppended(TapeEntry* entry, bool removedOldest)
{
    if (removedOldest) {
        setRedraw(false);
        SendMessage(componentWindow, LB_DELETESTRING, 0, 0);
        setRedraw(true);
    }
    SendMessage(componentWindow, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    scrollToNewest();
}

void Tape::catchUpList()
{
    // The list still shows the oldest entries that were there at the bulk
    // change's start (retiring took the others off its top); the entries
    // appended since are added at its end.
    if (componentWindow && m_listBehind) {
        int listed = static_cast<int>(SendMessage(componentWindow, LB_GETCOUNT, 0, 0));
        int index = 0;
        for (TapeEntry* entry = entries.first(); entry; entry = entries.next(), ++index) {
            if (index >= listed)
                SendMessage(componentWindow, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        }
        scrollToNewest();
    }
    m_listBehind = false;
    m_listMayHoldOldest = true;
}

void Tape::scrollToNewest()
{
    // The newest line is the bottom visible line.
    if (componentWindow && entries.count() > lines)
        SendMessage(componentWindow, LB_SETTOPINDEX, entries.count() - lines, 0);
}

WORD Tape::collectSelected(EntryList& list)
{
    catchUpList();
    if (!componentWindow)
        return 0;
    std::vector<int> indices = selectedIndices(componentWindow);
    for (int index : indices)
        list.append(itemEntry(componentWindow, index));
    return static_cast<WORD>(indices.size());
}

void Tape::deleteSelected()
{
    catchUpList();
    if (!componentWindow)
        return;
    std::vector<int> indices = selectedIndices(componentWindow);
    EntryList selected;
    for (int index : indices)
        selected.append(itemEntry(componentWindow, index));

    setRedraw(false);
    // Both lists are in tape order, so one walk over the tape finds them all.
    int removedCount = 0;
    TapeEntry* entry = entries.first();
    TapeEntry* wanted = selected.first();
    while (wanted && entry) {
        if (entry == wanted) {
            SendMessage(componentWindow, LB_DELETESTRING, static_cast<WPARAM>(indices[removedCount] - removedCount), 0);
            delete entries.removeAt(EntryList::Move::Current);
            entry = entries.current();
            wanted = selected.next();
            ++removedCount;
        } else {
            entry = entries.next();
        }
    }
    if (entries.count() <= lines) {
        SendMessage(componentWindow, WM_VSCROLL, SB_TOP, 0);
        SendMessage(componentWindow, WM_KEYDOWN, VK_UP, 0);
        SendMessage(componentWindow, LB_SETSEL, FALSE, -1);
    }
    setRedraw(true);
    repaintList();
    SetFocus(mainWindowHandle);
    updateSelectionMenu(false, SelectionUpdate::Force);
}

void Tape::clearTape()
{
    catchUpList();
    if (componentWindow) {
        SendMessage(componentWindow, LB_RESETCONTENT, 0, 0);
        updateSelectionMenu(false, SelectionUpdate::Force);
        SetFocus(mainWindowHandle);
    }
    removeAllEntries();
    file.modified = 1;
}

void Tape::removeAllEntries()
{
    while (TapeEntry* entry = entries.removeAt(EntryList::Move::First))
        delete entry;
}

void Tape::selectLines(WORD command)
{
    catchUpList();
    if (!componentWindow)
        return;
    if (command == CMD_SELECT_ALL) {
        SendMessage(componentWindow, LB_SETSEL, TRUE, -1);
    } else {
        SendMessage(componentWindow, LB_SETSEL, FALSE, -1);
        LRESULT top = SendMessage(componentWindow, LB_GETTOPINDEX, 0, 0);
        SendMessage(componentWindow, LB_SETSEL, TRUE, top);
    }
    SetFocus(componentWindow);
}

void Tape::reformatAll()
{
    for (TapeEntry* entry = entries.first(); entry; entry = entries.next())
        entry->format();
    repaintList();
}

void Tape::beginBulkChange()
{
    if (m_bulkChanges++ > 0)
        return;
    m_listMayHoldOldest = true;
    m_deferredFormatting = std::make_unique<TapeEntry::DeferredFormatting>();
    if (componentWindow)
        SendMessage(componentWindow, WM_SETREDRAW, FALSE, 0);
}

void Tape::endBulkChange()
{
    if (m_bulkChanges == 0 || --m_bulkChanges > 0)
        return;
    m_deferredFormatting.reset();
    formatKeptEntries();
    catchUpList();
    if (componentWindow) {
        SendMessage(componentWindow, WM_SETREDRAW, TRUE, 0);
        repaintList();
    }
}

void Tape::showBulkProgress()
{
    if (m_bulkChanges == 0)
        return;
    formatKeptEntries();
    catchUpList();
    if (componentWindow) {
        // The list paints once now and is held again for the rest.
        SendMessage(componentWindow, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(componentWindow, nullptr, TRUE);
        UpdateWindow(componentWindow);
        SendMessage(componentWindow, WM_SETREDRAW, FALSE, 0);
    }
}

void Tape::formatKeptEntries()
{
    for (TapeEntry* entry = entries.first(); entry; entry = entries.next()) {
        if (entry->needsFormat())
            entry->format();
    }
}

void Tape::setRedraw(bool on)
{
    // While a bulk change holds the redrawing off, the inner switches are
    // left out so that the list repaints only once, at the release.
    if (m_bulkChanges == 0 && componentWindow)
        SendMessage(componentWindow, WM_SETREDRAW, on ? TRUE : FALSE, 0);
}

void Tape::repaintList()
{
    if (!componentWindow || m_bulkChanges > 0)
        return;
    InvalidateRect(componentWindow, nullptr, TRUE);
    UpdateWindow(componentWindow);
}
