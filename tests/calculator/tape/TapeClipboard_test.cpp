/*
 * Checks copying from the tape and pasting into it by running copyToClipboard and
 * pasteFromClipboard, then reading back the clipboard formats, the tape's entries and the message
 * boxes. A paste turns text into items and hands them to an engine's pasteItem, so two subclasses
 * hook in there: one refuses items, the other samples the heap. The message boxes open inside the
 * call under test, so their answers are queued beforehand. The later tests bound the memory a
 * paste takes and the size of text it accepts.
 */
#include "TapeWindowFixture.h"

#include "common/CommandIds.h"
#include "support/AddressSpaceLimit.h"
#include "common/ModuleState.h"
#include "engine/Engine.h"
#include "shell/EntryLine.h"
#include "shell/MemoryBar.h"
#include "shell/TrigBar.h"
#include "tape/TapeClipboard.h"

#include <malloc.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// A right-aligned tab stop at 2160 twips (1.5 inches) lines up the numbers and a centred one at
// 2520 (1.75 inches) the signs, so a line with a number has one tab before the number and one
// before the sign.
const std::string RtfHeader = "{\\rtf1\\ansi \\tqr\\tx2160\\tqc\\tx2520 ";

// An engine that refuses every pasted number after the first.
class RefusingEngine : public Engine {
public:
    using Engine::Engine;
    void onKey(WORD) override {}
    bool pasteItem(WORD command, double value, const char* opText) override
    {
        // The count goes up first and the && stops there from the second item on, so a refused
        // number does not reach Engine::pasteItem and leaves no line on the tape.
        return ++m_items == 1 && Engine::pasteItem(command, value, opText);
    }

private:
    int m_items { 0 };
};

class TapeClipboardTest : public TapeWindowTest {
protected:
    void SetUp() override
    {
        TapeWindowTest::SetUp();
        engine = createEngine(CMD_SYNTAX_CALCULATOR, tape, memoryBar, entryLine, trigBar);
    }
    // Gives nullopt when the format is absent, which the tests tell apart from a text that is
    // there but empty. The handle belongs to the clipboard, so the text is copied out before
    // CloseClipboard and the handle is not freed.
    std::optional<std::string> clipboard(UINT format)
    {
        OpenClipboard(mainWindow);
        std::optional<std::string> text;
        if (HANDLE data = GetClipboardData(format)) {
            text = static_cast<const char*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text;
    }
    void putText(const std::string& text)
    {
        OpenClipboard(mainWindow);
        // Drops the other formats too, so that no rich text of an earlier copy stays beside the
        // new plain text.
        EmptyClipboard();
        String value(text.c_str());
        putClipboardData(CF_TEXT, value);
        CloseClipboard();
    }
    void selectThreeLines()
    {
        showList(5);
        append(5, '+');
        // The operator 10 is a line feed: it makes an empty line, which copies as a bare line
        // break.
        append(0, 10);
        append(3, '+');
        tape.selectLines(CMD_SELECT_ALL);
        headless::pumpMessages();
    }
    // Each entry becomes its text, a bar, its prefix and its mark, such as "5.00| +"; an empty
    // line, whose text may be null, becomes a bar and two blanks. The list itself keeps the
    // position between first() and next(), so nothing else may walk it inside the loop.
    std::vector<std::string> marks()
    {
        std::vector<std::string> out;
        for (TapeEntry* entry = tape.entries.first(); entry; entry = tape.entries.next())
            out.push_back(std::string(entry->text.text() ? entry->text.text() : "") + "|" + entry->prefix +
                          entry->mark);
        return out;
    }

    MemoryBar memoryBar;
    EntryLine entryLine;
    TrigBar trigBar;
    // Declared after the bars it is built on, so it is destroyed before them.
    std::unique_ptr<Engine> engine;
};

TEST_F(TapeClipboardTest, CopyPlacesPlainTextAndRichText)
{
    selectThreeLines();
    copyToClipboard(tape, entryLine.displayedText(), CMD_COPY);
    EXPECT_EQ(clipboard(CF_TEXT), "5.00\t +\r\n\r\n3.00\t +\r\n");
    // Registering a name again gives the same format number, which is how the test finds the
    // format without sharing a constant with the copying code.
    EXPECT_EQ(clipboard(RegisterClipboardFormat("Rich Text Format")),
              RtfHeader + "\\tab 5.00\\tab  +\\line \\line \\tab 3.00\\tab  +\\par }");
    EXPECT_EQ(headless::desktopClipboard("text/rtf"),
              RtfHeader + "\\tab 5.00\\tab  +\\line \\line \\tab 3.00\\tab  +\\par }");
}

TEST_F(TapeClipboardTest, CopyOnlyNumbersOfOneLineIsTheBareNumber)
{
    showList(5);
    append(1234.5, '+');
    select(0);
    copyToClipboard(tape, entryLine.displayedText(), CMD_COPY_NUMBERS);
    // A single line copied as numbers has no tab, sign or line end, but keeps the thousands
    // separator.
    EXPECT_EQ(clipboard(CF_TEXT), "1,234.50");
}

TEST_F(TapeClipboardTest, CopyWithNothingSelectedRemindsAndPlacesEmptyTexts)
{
    showList(5);
    append(1, '+');
    headless::answerNextMessageBox(IDOK);
    copyToClipboard(tape, entryLine.displayedText(), CMD_COPY);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "No Tape Lines Selected!");
    EXPECT_EQ(headless::messageBoxes()[0].caption, "Reminder");
    EXPECT_EQ(headless::messageBoxes()[0].type & MB_ICONMASK, MB_ICONINFORMATION);
    // Empty text rather than nullopt: the copy goes on after the reminder and still places its
    // texts.
    EXPECT_EQ(clipboard(CF_TEXT), "");
}

TEST_F(TapeClipboardTest, CopyEntryPlacesTheEntryLinesText)
{
    engine->showValue(42, EntryState::Shown);
    copyToClipboard(tape, entryLine.displayedText(), CMD_COPY_ENTRY);
    EXPECT_EQ(clipboard(CF_TEXT), entryLine.displayedText());
    // An entry is copied as plain text only.
    EXPECT_EQ(clipboard(RegisterClipboardFormat("Rich Text Format")), std::nullopt);
}

TEST_F(TapeClipboardTest, ACopiedTapePastesBackIntoTheSameLines)
{
    selectThreeLines();
    copyToClipboard(tape, entryLine.displayedText(), CMD_COPY);
    // With the tape emptied, the lines compared below can come only from the paste.
    tape.clearTape();
    pasteFromClipboard(*engine, tape, CMD_PASTE);
    EXPECT_EQ(marks(), std::vector<std::string>({ "5.00| +", "|  ", "3.00| +" }));
    EXPECT_EQ(listItems().size(), 3u);
}

TEST_F(TapeClipboardTest, PasteOnlyNumbersMarksEveryNumber)
{
    putText("5\r\n-3\r\n");
    pasteFromClipboard(*engine, tape, CMD_PASTE_NUMBERS);
    // The minus belongs to the number; the mark is # whatever the sign.
    EXPECT_EQ(marks(), std::vector<std::string>({ "5.00| #", "-3.00| #" }));
}

TEST_F(TapeClipboardTest, ARefusedItemStopsThePasteWithAMessage)
{
    RefusingEngine refusing(tape, memoryBar, entryLine, trigBar);
    // Blanks separate items as well as line ends do: 1 is taken and 2 is refused, which leaves one
    // entry.
    putText("1 2 3");
    headless::answerNextMessageBox(IDOK);
    pasteFromClipboard(refusing, tape, CMD_PASTE);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "Problem with data!");
    EXPECT_EQ(headless::messageBoxes()[0].caption, "Paste");
    // What came before the refusal stays.
    EXPECT_EQ(tape.entries.count(), 1);
}

TEST_F(TapeClipboardTest, PastingWithoutTextSaysSo)
{
    OpenClipboard(mainWindow);
    // An emptied clipboard has no CF_TEXT at all, which brings the message; text that merely lacks
    // digits, as in the next test, is passed over in silence.
    EmptyClipboard();
    CloseClipboard();
    headless::answerNextMessageBox(IDOK);
    pasteFromClipboard(*engine, tape, CMD_PASTE);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "Unable to get applicable input.");
}

TEST_F(TapeClipboardTest, TextWithoutDigitsPastesNothingAndSaysNothing)
{
    putText("no figures here");
    pasteFromClipboard(*engine, tape, CMD_PASTE);
    EXPECT_EQ(tape.entries.count(), 0);
    EXPECT_TRUE(headless::messageBoxes().empty());
}

TEST_F(TapeClipboardTest, ALongPasteOntoAFullTapeRepaintsTheListOnce)
{
    showList(5);
    for (int i = 0; i < 150; ++i)
        append(i, '+');
    // Paints still pending from the appends are done now, so that they do not count against the
    // paste.
    headless::pumpMessages();
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += std::to_string(i) + "\r\n";
    putText(text);
    int drawnBefore = drawnItems();
    pasteFromClipboard(*engine, tape, CMD_PASTE_NUMBERS);
    headless::pumpMessages();
    EXPECT_EQ(tape.entries.count(), 150);
    EXPECT_STREQ(tape.entries.last()->text.text(), "999.00");
    // Five lines are visible, so 10 drawn items allow two full paints; a repaint for each of the
    // 1,000 numbers would go far beyond that.
    EXPECT_LE(drawnItems() - drawnBefore, 2 * 5);
}

}  // namespace

namespace {

// The heap in use now, in bytes (0 where the allocator does not say, as
// under the address sanitizer).
size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// An engine that notes the most heap in use while the paste runs.
class HeapWatchingEngine : public Engine {
public:
    using Engine::Engine;
    void onKey(WORD) override {}
    bool pasteItem(WORD command, double value, const char* opText) override
    {
        // Samples only every 4096th item to keep the paste fast: 200,000 items give 48 samples.
        // Each is taken before the item is passed on, so it shows what the earlier items left
        // behind.
        if (++m_items % 4096 == 0) {
            size_t now = heapInUse();
            peak = now > peak ? now : peak;
        }
        return Engine::pasteItem(command, value, opText);
    }
    size_t peak { 0 };

private:
    int m_items { 0 };
};

// Only the tape's last 150 lines stay, however many lines the paste
// brings: 200,000 empty lines between two numbers take no more memory
// than a few.
TEST_F(TapeClipboardTest, ALongPasteKeepsNoMoreThanTheTapeHolds)
{
    showList(5);
    putText("1" + std::string(200000, '\n') + "2");
    HeapWatchingEngine watching(tape, memoryBar, entryLine, trigBar);
    // Measured once the text is on the clipboard and the engine exists, so neither counts as
    // growth.
    size_t before = heapInUse();
    pasteFromClipboard(watching, tape, CMD_PASTE);
    EXPECT_EQ(tape.entries.count(), 150);
    EXPECT_EQ(tape.entries.last()->value, 2.0);
    // The sizes are unsigned, so a peak below the start counts as 0 instead of wrapping to a huge
    // number. The 2 MB bound is about 10 bytes per pasted line, too little to keep an entry for
    // each.
    EXPECT_LT(watching.peak > before ? watching.peak - before : 0, 2u * 1024 * 1024);
}

// Puts a block of the given size on the clipboard holding the text "5".
void putBlockOfSize(HWND owner, DWORD size)
{
    OpenClipboard(owner);
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    ASSERT_NE(block, 0);
    static_cast<char*>(GlobalLock(block))[0] = '5';
    GlobalUnlock(block);
    // From here on the clipboard owns the block, so it is not freed here.
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

TEST_F(TapeClipboardTest, TextOverTheLimitIsRefusedBeforeItIsRead)
{
    // The block's size decides, not the length of the text in it, which is just "5". One byte of
    // the size is for the terminating zero, so limit + 2 stands for a text one byte too long.
    putBlockOfSize(mainWindow, MaxPasteBytes + 2);
    headless::answerNextMessageBox(IDOK);
    pasteFromClipboard(*engine, tape, CMD_PASTE);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "Clipboard text too large to paste (over 256 MB).");
    EXPECT_EQ(tape.entries.count(), 0);

    // Text of just the limit, with its terminating zero, is pasted.
    putBlockOfSize(mainWindow, MaxPasteBytes + 1);
    pasteFromClipboard(*engine, tape, CMD_PASTE);
    // Still the one box from the first paste: the second added none.
    EXPECT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(values(), std::vector<double> { 5.0 });
}

// Another program's text over the limit, in a program with a limited
// address space: refused with the message, and the next paste works.
TEST_F(TapeClipboardTest, ALargeTextOfAnotherProgramIsRefusedWithLittleMemoryToSpare)
{
    if (!addressSpaceLimitWorks())
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
    // The limit is 1.5 GB, six times the largest text a paste accepts.
    std::string problem = runWithAddressSpaceLimit(1536u << 20, [&]() {
        headless::setDesktopClipboardText(std::string(MaxPasteBytes + 1, ' '));
        headless::answerNextMessageBox(IDOK);
        pasteFromClipboard(*engine, tape, CMD_PASTE);
        bool refused = headless::messageBoxes().size() == 1 &&
                       headless::messageBoxes()[0].text == "Clipboard text too large to paste (over 256 MB)." &&
                       tape.entries.count() == 0;
        headless::setDesktopClipboardText("7\n");
        pasteFromClipboard(*engine, tape, CMD_PASTE);
        // Only the 7 may be on the tape, so the refused text must have left nothing behind.
        return refused && values() == std::vector<double> { 7.0 };
    });
    EXPECT_EQ(problem, "");
}

}  // namespace
