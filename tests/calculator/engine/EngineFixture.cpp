/*
 * Builds the calculator's components without a main window, feeds keys to an engine and turns the
 * entry and the tape into strings that tests can compare. The engine works on the components held
 * in parts, so it is created after them and destroyed before them. The number of decimals and the
 * main window handle are globals, which SetUp puts into a known state for each test. A list box
 * exists only after showTapeList, and selectLines needs it.
 */
#include "EngineFixture.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "engine/NumberFormat.h"
#include "framework/Framework.h"
#include "platform/Api.h"
#include "tape/TapeEntry.h"

#include <map>

namespace {

// The transparent comparator std::less<> lets find take a string_view without building a
// std::string.
const std::map<std::string, WORD, std::less<>> namedKeys = {
    { "Esc", 27 }, { "CE", 12 }, { "BS", 8 }, { "NL", 10 }, { "Sp", ' ' },
    { "Sin", 1001 }, { "Cos", 1002 }, { "Tan", 1003 }, { "Ln", 1007 }, { "Pi", 1006 },
};

LRESULT CALLBACK hostProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::string blankLine(INT16 opcode)
{
    switch (opcode) {
    case 10:
        return "~";
    case 27:
        return "~esc";
    default:
        return "~sp";
    }
}

}  // namespace

void EngineTest::SetUp()
{
    LayerTest::SetUp();
    initFramework(1, 0);
    // With -1 no fixed number of places applies, so 0.05 and 2.5 appear with just the digits they
    // need. Tests that want fixed places set this after SetUp.
    decimals = -1;
    redNegatives = 0;
    mainWindowHandle = 0;
    syntaxCommand = CMD_SYNTAX_CALCULATOR;
    parts = std::make_unique<CalculatorParts>();
    useSyntax(CMD_SYNTAX_CALCULATOR);
}

void EngineTest::TearDown()
{
    // The engine was given the parts by createEngine, so it has to go before they do.
    engine.reset();
    if (parts && parts->tape.componentWindow)
        parts->tape.destroy();
    parts.reset();
    if (hostWindow)
        DestroyWindow(hostWindow);
    mainWindowHandle = 0;
    LayerTest::TearDown();
}

void EngineTest::useSyntax(WORD command)
{
    syntaxCommand = command;
    // Destroys the old engine before the new one is built. Assignment alone would construct the
    // new engine first, and both would exist over the same parts for a moment.
    engine.reset();
    engine = createEngine(command, parts->tape, parts->memoryBar, parts->entryLine, parts->trigBar);
}

bool EngineTest::press(std::string_view keys)
{
    bool allSucceeded = true;
    TrigBar& trig = parts->trigBar;
    for (size_t i = 0; i < keys.size(); ++i) {
        WORD key = static_cast<unsigned char>(keys[i]);
        if (keys[i] == '{') {
            // A name must have its closing brace, and a literal '{' cannot be pressed as a key.
            size_t end = keys.find('}', i);
            std::string_view name = keys.substr(i + 1, end - i - 1);
            // Leaves the index on the closing brace, and the loop's increment then steps past it.
            i = end;
            // These four names set the trigonometry bar directly and skip the engine, so they
            // cannot affect the returned result.
            if (name == "Inv") { trig.inverse = 1; continue; }
            if (name == "Hyp") { trig.hyperbolic = 1; continue; }
            if (name == "Rad") { trig.angleMode = CMD_RAD; continue; }
            if (name == "Deg") { trig.angleMode = CMD_DEG; continue; }
            auto found = namedKeys.find(name);
            if (found == namedKeys.end()) {
                ADD_FAILURE() << "unknown key name {" << name << "}";
                continue;
            }
            key = found->second;
        }
        // A failure does not stop the sequence: the remaining keys are still pressed, and the
        // result stays false.
        if (!engine->handleKey(key))
            allSucceeded = false;
    }
    return allSucceeded;
}

void EngineTest::expectBoxes(int count)
{
    for (int i = 0; i < count; ++i)
        headless::answerNextMessageBox(IDOK);
}

std::string EngineTest::entry()
{
    return formatNumber(parts->entryLine.value(), FormatStyle::Decimals, decimals, Grouping::Grouped);
}

std::vector<std::string> EngineTest::tapeLines()
{
    std::vector<std::string> lines;
    EntryList& entries = parts->tape.entries;
    // The list keeps the position of the walk itself, since next() takes no argument. The loop
    // body must not start another walk over the same entries.
    for (TapeEntry* e = entries.first(); e != nullptr; e = entries.next()) {
        if (e->isBlank()) {
            lines.push_back(blankLine(e->opcode));
            continue;
        }
        std::string line = formatNumber(e->value, FormatStyle::Decimals, decimals, Grouping::Grouped) + " ";
        if (e->prefix != ' ')
            line += e->prefix;
        line += e->mark;
        // Compares the low byte of the opcode with mark and prefix. A subtotal has mark 'S' but
        // opcode 's', so it reads "3 S@s", while a plain addition reads "2 +".
        char opcode = static_cast<char>(e->opcode & 0xFF);
        if (opcode != e->mark && opcode != e->prefix)
            line += std::string("@") + static_cast<char>(e->opcode);
        lines.push_back(line);
    }
    return lines;
}

void EngineTest::showTapeList()
{
    // Each test has a fresh layer, so the class is registered each time.
    WNDCLASS wc;
    wc.lpfnWndProc = hostProcedure;
    wc.hInstance = moduleInstance();
    wc.lpszClassName = "EngineTestHost";
    RegisterClass(&wc);
    hostWindow = CreateWindow("EngineTestHost", "Engine test", WS_OVERLAPPEDWINDOW, 0, 0, 300, 600, 0, 0,
                              moduleInstance(), nullptr);
    ASSERT_NE(hostWindow, 0);
    // The host window stands in as the main window from here on, and it must be set before the
    // tape creates its list.
    mainWindowHandle = hostWindow;
    parts->tape.shown = 1;
    parts->tape.lines = 8;
    parts->tape.create(0);
    ASSERT_NE(parts->tape.componentWindow, 0);
}

void EngineTest::selectLines(const std::vector<int>& indices)
{
    HWND list = parts->tape.componentWindow;
    // Index -1 addresses all items, so the old selection is dropped before the given lines are
    // added one by one.
    SendMessage(list, LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
    for (int index : indices)
        SendMessage(list, LB_SETSEL, TRUE, index);
}

void EngineTest::selectAllLines()
{
    parts->tape.selectLines(CMD_SELECT_ALL);
}

void EngineTest::checkRows(const char* file, WORD syntaxCommand, const std::vector<KeyCase>& rows)
{
    for (const KeyCase& row : rows) {
        testing::ScopedTrace trace(file, row.line, row.keys);
        engine.reset();
        parts->tape.removeAllEntries();
        // Many rows end in a total, so this flag is reset together with the entries to keep one
        // row's ending out of the next row's tape.
        parts->tape.afterTotal = false;
        useSyntax(syntaxCommand);
        press(row.keys);
        EXPECT_EQ(entry(), row.entry);
        EXPECT_EQ(tapeLines(), row.tape);
    }
}
