// Every text of the calculator's templates fits its control, and every
// number the tape can show fits its column with the mark and the scroll
// bar beside it, measured with the desktop's own font. The program runs
// once per font size and resolution (--point-size, QT_SCALE_FACTOR).
#include "common/ModuleState.h"
#include "framework/Framework.h"
#include "layer/Backend.h"
#include "layer/Layer.h"
#include "qt/QtBackendFactory.h"
#include "resources/CalculatorResources.h"
#include "tape/Tape.h"

#include <QFont>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Room a push button's label keeps from the frame on each side.
constexpr int ButtonClearance = 2;
// A group box's caption starts this far in from its frame's ends.
constexpr int GroupCaptionInset = 8;
// Between a check mark or radio disc and its text.
constexpr int MarkGap = 5;

// Set only by the test that creates a tape; while it is null, parentProc leaves measure and draw
// messages to DefWindowProc.
Tape* g_tape = nullptr;

LRESULT CALLBACK parentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MEASUREITEM && g_tape) {
        g_tape->onMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (message == WM_DRAWITEM && g_tape) {
        g_tape->onDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Returning FALSE leaves each message to the default dialog handling, so the controls keep the
// texts their template gave them.
BOOL CALLBACK quietDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Drops each ampersand that marks a shortcut and keeps the character after it: "&Tape..." becomes
// "Tape...", "&&" becomes "&", and an ampersand at the very end stays. Measuring the raw text
// would count a character that is not drawn.
std::string withoutMnemonics(const std::string& text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

std::string windowText(HWND hwnd)
{
    char buffer[256] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

std::string className(HWND hwnd)
{
    char buffer[32] = {};
    GetClassName(hwnd, buffer, sizeof buffer);
    return buffer;
}

// Measures on one line, in whatever font the window's device context starts with, since none is
// selected here. The units are pixels, comparable with client rectangles.
int textWidth(HWND hwnd, const std::string& text)
{
    HDC dc = GetDC(hwnd);
    SIZE size {};
    GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ReleaseDC(hwnd, dc);
    return size.cx;
}

TEXTMETRIC fontMetrics(HWND hwnd)
{
    HDC dc = GetDC(hwnd);
    TEXTMETRIC metrics {};
    GetTextMetrics(dc, &metrics);
    ReleaseDC(hwnd, dc);
    return metrics;
}

int clientHeight(HWND hwnd)
{
    RECT client;
    GetClientRect(hwnd, &client);
    return client.bottom - client.top;
}

// The lines a static text takes when its words wrap at its width; a word
// wider than the width counts as a line that does not fit at all.
int linesNeeded(HWND control, const std::string& text)
{
    // Fills lines greedily. With a width of 100, a space of 5 and words of 60, 30 and 50, the
    // first two share a line (95), the third would make 150 and starts a new one, and the result
    // is 2. Empty text needs 0 lines.
    RECT client;
    GetClientRect(control, &client);
    const int width = client.right - client.left;
    int lines = 0;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        const std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (textWidth(control, longer) <= width) {
            line = longer;
            continue;
        }
        // Wrapping cannot help a word wider than the control. 1000 lines times any font height
        // exceeds the control's height, so the caller's comparison fails without a separate error
        // value.
        if (textWidth(control, word) > width)
            return 1000;
        if (!line.empty())
            ++lines;
        line = word;
    }
    // The line still being filled has not been counted yet.
    return lines + (line.empty() ? 0 : 1);
}

// The width a control leaves for its text, as its drawing lays it out.
int roomForText(HWND control)
{
    RECT client;
    GetClientRect(control, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (className(control) != "Button")
        return width;
    // The low four bits of a button's style hold its kind, which is one value and not a set of
    // flags, so it is masked out and compared whole.
    switch (GetWindowLong(control, GWL_STYLE) & 0x0F) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE: {
        // The mark grows with the font but is at least 11 and at most the control's height. With
        // an ascent of 14 and a height of 20 it is 15, so a control 100 wide leaves 100 - 15 - 5 =
        // 80 for text.
        const int mark = std::max(1, std::min(height, std::max(11, fontMetrics(control).tmAscent + 1)));
        return width - mark - MarkGap;
    }
    case BS_GROUPBOX: return width - 2 * GroupCaptionInset;
    // One pixel of frame plus the clearance on both sides: a button 100 wide leaves 94.
    default: return width - 2 * (1 + ButtonClearance);
    }
}

class TextFitTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Window class and resources outlast a single test, so they are registered once per
        // process, while the parent window and menu are made anew for each test.
        static bool registered = false;
        if (!registered) {
            initFramework(1, 0);
            registerCalculatorResources();
            WNDCLASS wc {};
            wc.lpfnWndProc = parentProc;
            wc.hInstance = moduleInstance();
            wc.lpszClassName = "TextFitParent";
            RegisterClass(&wc);
            registered = true;
        }
        parent = CreateWindow("TextFitParent", "Text Fit", WS_OVERLAPPEDWINDOW, 10, 10, 400, 500, 0, 0,
                              moduleInstance(), nullptr);
        ASSERT_NE(parent, 0);
        mainWindowHandle = parent;
        mainMenu = CreateMenu();
    }

    void TearDown() override
    {
        g_tape = nullptr;
        DestroyWindow(parent);
        // The menu was never attached to the parent window, so destroying the window does not free
        // it.
        DestroyMenu(mainMenu);
        mainWindowHandle = 0;
        mainMenu = 0;
    }

    HWND parent = 0;
};

TEST_F(TextFitTest, EveryTemplateTextFitsItsControl)
{
    const char* templates[] = { "ABOUT_DLG", "FILE_DLG", "HIST_CONFIG_DLG", "MEMBAR", "STATBAR",
                                "FUNCBAR",   "TRIGBAR",  "FINBAR",          "NUMPAD" };
    for (const char* name : templates) {
        HWND dialog = CreateDialog(moduleInstance(), name, parent, quietDialog);
        ASSERT_NE(dialog, 0) << name;
        // Counts the texts examined, so a template whose controls all get skipped fails instead of
        // passing without a check.
        int texts = 0;
        for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
            const std::string text = withoutMnemonics(windowText(control));
            // An edit field's content can scroll, so it has no need to fit.
            if (text.empty() || className(control) == "Edit")
                continue;
            ++texts;
            if (className(control) == "Static") {
                // Height decides for static texts: two lines of a font 16 high need a client
                // height of at least 32.
                EXPECT_LE(linesNeeded(control, text) * fontMetrics(control).tmHeight, clientHeight(control))
                    << name << ": \"" << text << "\" needs more lines than its Static shows";
                continue;
            }
            EXPECT_LE(textWidth(control, text), roomForText(control))
                << name << ": \"" << text << "\" is cut in its " << className(control);
        }
        EXPECT_GT(texts, 0) << name;
        DestroyWindow(dialog);
    }
}

// A captioned box is wide enough for the window manager to show its whole
// caption, and its controls stay in the middle of the wider box.
TEST_F(TextFitTest, ACaptionedBoxHasRoomForItsWholeCaption)
{
    HWND dialog = CreateDialog(moduleInstance(), "HIST_CONFIG_DLG", parent, quietDialog);
    ASSERT_NE(dialog, 0);
    RECT box;
    GetWindowRect(dialog, &box);
    EXPECT_GE(box.right - box.left, platform::backend().captionWidth("Tape Configuration"));
    // Starts beyond any real offset so that the first control replaces it; right starts at 0 for
    // the same reason.
    int left = 1 << 20;
    int right = 0;
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        RECT rect;
        GetWindowRect(control, &rect);
        left = std::min<int>(left, rect.left - box.left);
        right = std::max<int>(right, rect.right - box.left);
    }
    const int leftMargin = left;
    const int rightMargin = (box.right - box.left) - right;
    // Allows for rounding and uneven layouts. In a box 300 wide with controls from 40 to 252 the
    // margins are 40 and 48, and the difference of 8 passes.
    EXPECT_LE(std::abs(leftMargin - rightMargin), 12) << "left " << leftMargin << ", right " << rightMargin;
    DestroyWindow(dialog);
}

// The widest numbers the formatter makes: 24 characters of grouped digits
// with four decimals, and the exponent forms, each in every digit.
std::vector<std::string> widestTapeTexts()
{
    // Digits can differ in width in a proportional font, so each one gets its turn. A number does
    // not begin with 0, so for that digit the lead is 1: "-10,000,000,000,000.0000", 24
    // characters, and "-1.0000000000000e+308".
    std::vector<std::string> texts;
    for (char d = '0'; d <= '9'; ++d) {
        const std::string lead(1, d == '0' ? '1' : d);
        const std::string three(3, d);
        texts.push_back("-" + lead + std::string(1, d) + "," + three + "," + three + "," + three + "," + three + "." +
                        std::string(4, d));
        texts.push_back("-" + lead + "." + std::string(13, d) + "e+308");
        texts.push_back("-" + lead + "." + std::string(13, d) + "e-308");
    }
    texts.push_back("-1.7976931348623e+308");
    texts.push_back("-12,345,678,901,234.5684");
    return texts;
}

TEST_F(TextFitTest, WidestTapeValuesFitTheirColumnWithTheScrollBarShown)
{
    Tape tape;
    // Must be set before create, so that the measure requests the list sends reach this tape.
    g_tape = &tape;
    tape.lines = 5;
    tape.shown = 1;
    ASSERT_NE(tape.create(0), 0);
    // More lines than the list shows: the scroll bar takes its share.
    for (int i = 0; i < 12; ++i)
        tape.appendEntry(new TapeEntry(-1.0, '+', '+', ' '));
    RECT item {};
    ASSERT_NE(SendMessage(tape.componentWindow, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)), LB_ERR);
    RECT list;
    GetClientRect(tape.componentWindow, &list);
    // An item must not reach past the client area, which excludes the scroll bar; otherwise the
    // room computed below would be too large.
    ASSERT_LT(item.right, list.right + 1);
    // The mark column and a margin on each side come off the item's width: an item 200 wide with
    // margins of 4 and a mark column of 20 leaves 172 for the number.
    const int numberRoom = (item.right - item.left) - 2 * tape.itemMargin - tape.markWidth;
    for (const std::string& text : widestTapeTexts())
        EXPECT_LE(textWidth(tape.componentWindow, text), numberRoom) << "\"" << text << "\" loses its first characters";
    for (const char* mark : { " =", " +", "- ", " T", " S", "%x" })
        EXPECT_LE(textWidth(tape.componentWindow, mark), tape.markWidth) << "mark \"" << mark << "\"";
    // Destroyed here, while the parent window still exists and before the local tape goes out of
    // scope.
    tape.destroy();
}

}  // namespace

// Order matters: the backend is created first, then the font is changed, and only then does the
// layer start and the tests run. The layer is shut down while the backend is still alive, since
// the backend is freed only on return.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // mkdtemp writes the final name over the X characters, so this has to be a writable array. The
    // directory serves as WINDIR for this run and is removed at the end.
    char windowsDirectory[] = "/tmp/nubrik-text-fit-XXXXXX";
    if (!mkdtemp(windowsDirectory))
        return 1;
    setenv("WINDIR", windowsDirectory, 1);
    double pointSize = 0;
    // The bound keeps argv[i + 1] valid, so an option without a value is ignored. Text that is not
    // a number gives 0, which leaves the desktop's font as it is.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--point-size") == 0)
            pointSize = std::atof(argv[i + 1]);
    std::unique_ptr<platform::Backend> backend = createQtBackend(argc, argv);
    if (!backend) {
        std::fprintf(stderr, "no display: run the desktop tests through scripts/test-desktop\n");
        return 1;
    }
    if (pointSize > 0) {
        QFont font = QGuiApplication::font();
        font.setPointSizeF(pointSize);
        QGuiApplication::setFont(font);
    }
    platform::initializeLayer(backend.get());
    const int result = RUN_ALL_TESTS();
    platform::shutdownLayer();
    std::filesystem::remove_all(windowsDirectory);
    return result;
}
