// The help viewer's window: its text scrolls by bar, wheel and keys, Up
// and Down go through the topics, and kept lines stand whole.
#include "helpviewer/HelpWindow.h"
#include "helpviewer/TextWrap.h"
#include "support/LayerTest.h"

#include <string>

namespace {

// Builds three topics. The first has 40 paragraphs so that it outgrows the window, and ends in two
// indented lines that must not be wrapped or parted. The other two are short and serve as places
// to go with Up and Down.
std::string longTopic()
{
    std::string text = "#topic first\nFirst Topic\n\n";
    for (int i = 0; i < 40; ++i)
        text += "Paragraph " + std::to_string(i) + " has enough words in it to need more than one line of the window.\n\n";
    text += "  12.50 +     shows 12.5\n  7.25 +      shows 19.75\n";
    text += "#topic second\nSecond Topic\n\nShort.\n#topic third\nThird Topic\n\nShort too.\n";
    return text;
}

class HelpWindowTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        // The steps depend on each other: the window must exist before it can show a topic or take
        // the focus. The focus goes to the viewer's window and not to the list inside it, so key
        // presses in the tests arrive there first. Pumping at the end lets the tests start with
        // the messages of the set-up handled.
        window = std::make_unique<HelpWindow>(HelpFile::parse(longTopic()));
        ASSERT_TRUE(window->create(0));
        ShowWindow(window->handle(), SW_SHOW);
        ASSERT_TRUE(window->showTopic("first"));
        SetFocus(window->handle());
        headless::pumpMessages();
    }
    // Asks the list box that shows the text, so scroll positions are read from the control itself.
    LRESULT text(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessage(window->textList(), message, wParam, lParam);
    }
    std::string title()
    {
        char buffer[128] = {};
        GetWindowText(window->handle(), buffer, sizeof buffer);
        return buffer;
    }
    int visibleLines()
    {
        RECT client;
        GetClientRect(window->textList(), &client);
        // A client rectangle starts at 0, so bottom is the height. The division drops a line that
        // is partly cut off: a height of 100 with lines of 16 counts 6.
        return client.bottom / static_cast<int>(text(LB_GETITEMHEIGHT));
    }

    std::unique_ptr<HelpWindow> window;
};

TEST_F(HelpWindowTest, TheWholeTextCanBeScrolledIntoView)
{
    const int count = static_cast<int>(text(LB_GETCOUNT));
    ASSERT_GT(count, visibleLines()) << "the topic is longer than the window";
    EXPECT_NE(GetWindowLong(window->textList(), GWL_STYLE) & WS_VSCROLL, 0) << "the text has a scroll bar";
    headless::pressKey(VK_END);
    headless::pumpMessages();
    // With 100 lines and 20 in view, the top index would have to be at least 80 for the last line
    // to show.
    EXPECT_GE(text(LB_GETTOPINDEX) + visibleLines(), count) << "End shows the last line";
    headless::pressKey(VK_HOME);
    headless::pumpMessages();
    EXPECT_EQ(text(LB_GETTOPINDEX), 0);
}

TEST_F(HelpWindowTest, TheWheelScrollsTheTextOverItAndOverTheMargins)
{
    RECT client;
    GetClientRect(window->textList(), &client);
    // -120 is one wheel notch towards the user, which moves the text by three lines.
    headless::wheel(window->textList(), POINT { client.right / 2, client.bottom / 2 }, -120);
    headless::pumpMessages();
    EXPECT_EQ(text(LB_GETTOPINDEX), 3);
    // This notch goes to the viewer's window near its corner, outside the list. The list must
    // still move on, from 3 to 6.
    headless::wheel(window->handle(), POINT { 2, 2 }, -120);
    headless::pumpMessages();
    EXPECT_EQ(text(LB_GETTOPINDEX), 6);
    EXPECT_EQ(GetFocus(), window->handle()) << "scrolling leaves the keyboard where it was";
}

TEST_F(HelpWindowTest, UpAndDownGoThroughTheTopics)
{
    headless::pressKey(VK_DOWN);
    headless::pumpMessages();
    EXPECT_EQ(title(), "Nubrik Help - Second Topic");
    // The first of these presses reaches the third topic and the second has nowhere to go. The
    // single Up below then lands on the second topic, which shows that the surplus press was not
    // remembered.
    headless::pressKey(VK_DOWN);
    headless::pressKey(VK_DOWN);
    headless::pumpMessages();
    EXPECT_EQ(title(), "Nubrik Help - Third Topic") << "the last topic is as far as Down goes";
    headless::pressKey(VK_UP);
    headless::pumpMessages();
    EXPECT_EQ(title(), "Nubrik Help - Second Topic");
    EXPECT_EQ(text(LB_GETTOPINDEX), 0) << "a new topic shows from its start";
}

TEST_F(HelpWindowTest, KeptLinesStandWholeAndTogether)
{
    // The indented lines close the first topic, so they are the last two here. Finding them next
    // to each other shows that nothing was put between them, and their runs of blanks must survive
    // because the columns depend on them.
    const auto& lines = window->lines();
    ASSERT_GE(lines.size(), 3u);
    const auto& last = lines[lines.size() - 1];
    const auto& beforeLast = lines[lines.size() - 2];
    EXPECT_EQ(last.kind, HelpWindow::LineKind::Kept);
    EXPECT_EQ(last.text, "  7.25 +      shows 19.75");
    EXPECT_EQ(beforeLast.kind, HelpWindow::LineKind::Kept) << "no empty line inside an example";
    EXPECT_EQ(beforeLast.text, "  12.50 +     shows 12.5");
    EXPECT_EQ(lines.front().kind, HelpWindow::LineKind::Title);
}

TEST(TextWrap, BreaksAtSpacesWithinTheWidth)
{
    // One unit per character.
    const auto measure = [](const std::string& text) { return static_cast<int>(text.size()); };
    struct Case {
        const char* paragraph;
        int width;
        std::vector<std::string> lines;
    };
    // At width 7 "one two" fits exactly, while " three" would make it 13. A word wider than the
    // line, like the 15 letters of "extraordinarily" at width 5, gets a line to itself. Runs of
    // blanks shrink to one, those at the ends vanish, and an empty paragraph gives no line at all.
    const Case cases[] = {
        { "one two three", 20, { "one two three" } },
        { "one two three", 7, { "one two", "three" } },
        { "one two three", 3, { "one", "two", "three" } },
        { "extraordinarily long", 5, { "extraordinarily", "long" } },
        { "  spaced   out  ", 20, { "spaced out" } },
        { "", 10, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapText(c.paragraph, c.width, measure), c.lines) << c.paragraph << " in " << c.width;
}

}  // namespace
