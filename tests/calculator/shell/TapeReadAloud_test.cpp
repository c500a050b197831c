// What a screen reader hears of the tape: the main window answers the
// list's question for each owner-drawn line with its text and mark.
#include "ShellTest.h"

#include "common/ModuleState.h"

#include <string>
#include <vector>

namespace {

using TapeReadAloudTest = ShellTest;

// Builds the request for one list item by hand and sends it to the list's parent, as the owner of
// the drawn lines. The parameter room sets the buffer size, so a test can make the text too long
// for it.
std::string spokenLine(HWND list, int index, int room = 256)
{
    // Filled with x rather than zeros, so an answer without its own terminator shows up as
    // trailing letters.
    std::vector<char> text(static_cast<std::size_t>(room), 'x');
    ACCESSIBLEITEMTEXT request;
    request.CtlID = static_cast<UINT>(GetWindowLong(list, GWL_ID));
    request.hwndItem = list;
    request.itemID = index;
    request.itemData = static_cast<ULONG_PTR>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    request.text = text.data();
    request.textMax = room;
    if (!SendMessage(GetParent(list), WM_GETACCESSIBLEITEMTEXT, request.CtlID, reinterpret_cast<LPARAM>(&request)))
        return "(no answer)";
    return text.data();
}

TEST_F(TapeReadAloudTest, EachLineIsReadAsItsValueAndMark)
{
    startCalculator();
    typeKeys("7+5=");
    runQueue();
    HWND list = window->tape.componentWindow;
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    std::vector<std::string> lines;
    for (int index = 0; index < count; ++index)
        lines.push_back(spokenLine(list, index));
    // The total is a tape line of its own, so two typed numbers give three lines.
    EXPECT_EQ(lines, (std::vector<std::string> { "7 +", "5 =", "12 T" }));
}

TEST_F(TapeReadAloudTest, AShortBufferGetsAsMuchAsFitsTerminated)
{
    startCalculator();
    typeKeys("1234+");
    runQueue();
    HWND list = window->tape.componentWindow;
    const int last = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0)) - 1;
    ASSERT_GE(last, 0);
    // Four bytes hold three characters and the terminator: the line starting 1,234 is cut to 1,2.
    EXPECT_EQ(spokenLine(list, last, 4), "1,2");
}

}  // namespace
