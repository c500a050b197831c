// The layer's own message box, as shown when the backend does not answer
// a box itself (the desktop): a modal dialog with the type's buttons.
#include "TestTemplates.h"
#include "layer/Backend.h"
#include "support/LayerTest.h"

#include <string>

namespace {

// The headless backend in every respect but one: it leaves message boxes
// to the layer, as the desktop backend does.
class BoxShowingBackend : public platform::Backend {
public:
    // Only a reference is kept, so the wrapped backend must outlive this one.
    explicit BoxShowingBackend(platform::Backend& inner) : m(inner) {}

    const char* name() const override { return m.name(); }
    platform::FontMetrics uiFontMetrics() override { return m.uiFontMetrics(); }
    SIZE screenSize() override { return m.screenSize(); }
    COLORREF systemColor(int index) override { return m.systemColor(index); }
    platform::Canvas* measuringCanvas() override { return m.measuringCanvas(); }
    void createSurface(HWND w, const platform::SurfaceInfo& info) override { m.createSurface(w, info); }
    void destroySurface(HWND w) override { m.destroySurface(w); }
    void showSurface(HWND w, bool visible, bool activate) override { m.showSurface(w, visible, activate); }
    void moveSurface(HWND w, const RECT& r) override { m.moveSurface(w, r); }
    void setSurfaceTitle(HWND w, const std::string& t) override { m.setSurfaceTitle(w, t); }
    void setSurfaceTopmost(HWND w, bool t) override { m.setSurfaceTopmost(w, t); }
    void setSurfaceSizeHints(HWND w, const platform::SizeHints& h) override { m.setSurfaceSizeHints(w, h); }
    void setSurfaceMinimized(HWND w, bool v) override { m.setSurfaceMinimized(w, v); }
    void setSurfaceEnabled(HWND w, bool v) override { m.setSurfaceEnabled(w, v); }
    void setSurfaceIcon(HWND w, const std::vector<std::pair<int, const std::uint32_t*>>& s) override
    {
        m.setSurfaceIcon(w, s);
    }
    void activateSurface(HWND w) override { m.activateSurface(w); }
    void setCursorShape(HWND w, int c) override { m.setCursorShape(w, c); }
    platform::Canvas* beginPaint(HWND w) override { return m.beginPaint(w); }
    void endPaint(HWND w, const RECT& r) override { m.endPaint(w, r); }
    void setInputSink(platform::InputSink* s) override { m.setInputSink(s); }
    void waitForInput(int t) override { m.waitForInput(t); }
    std::uint32_t tickCount() override { return m.tickCount(); }
    void beep(UINT type) override { m.beep(type); }
    // The one call that is not forwarded: an empty optional says that the backend gave no answer,
    // which makes the layer build its own dialog and wait for real input.
    std::optional<int> answerMessageBox(const platform::MessageBoxRecord&) override { return std::nullopt; }
    void publishClipboard(const std::vector<platform::ClipboardItem>& items) override { m.publishClipboard(items); }
    bool fetchClipboard(const std::vector<std::string>& wanted, const platform::ClipboardReader& read) override
    {
        return m.fetchClipboard(wanted, read);
    }
    bool clipboardHasText() override { return m.clipboardHasText(); }
    std::unique_ptr<platform::PrinterDevice> createPrinter(const std::string& a, const std::string& b,
                                                           const std::string& c) override
    {
        return m.createPrinter(a, b, c);
    }
    bool launchProgram(const std::vector<std::string>& argv, int show) override { return m.launchProgram(argv, show); }

private:
    platform::Backend& m;
};

// Swaps the wrapping backend in for the length of a test. MessageBox blocks until the box is
// answered, so a test first registers its user action with whenShown, then calls MessageBox, and
// afterwards reads what the action noted in the fixture's fields.
class LayerMessageBox : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        // The current backend must be fetched before setBackend replaces it, since it is both the
        // target of the forwarding and what TearDown puts back.
        inner = &platform::backend();
        showing = std::make_unique<BoxShowingBackend>(*inner);
        platform::setBackend(showing.get());
        owner = createOwnerWindow();
    }
    void TearDown() override
    {
        // The original backend goes back first, so the base class cleans up with it and nothing
        // points at the wrapper when the fixture's members are destroyed.
        platform::setBackend(inner);
        LayerTest::TearDown();
    }

    // What the user does once the box is up; notes what the box showed.
    void whenShown(std::function<void(HWND)> act)
    {
        // The handler runs while MessageBox waits for input, long after whenShown has returned, so
        // act is captured by value. It returns true only when it has acted.
        headless::setIdleHandler([this, act]() {
            // "#32770" is the system's class name for dialogs, which finds the box without knowing
            // its caption.
            HWND box = FindWindow("#32770", nullptr);
            // Before the box exists there is nothing to do, and once seen is set the action must
            // not run a second time.
            if (!box || seen)
                return false;
            seen = box;
            // These have to be read while the box is up: closing it enables the owner again and
            // moves the focus away.
            ownerEnabledMeanwhile = IsWindowEnabled(owner);
            focusedText = textOf(GetFocus());
            act(box);
            return true;
        });
    }
    static std::string textOf(HWND hwnd)
    {
        // Zeroed, so a window without text yields an empty string; longer text is cut at 127
        // characters.
        char text[128] = {};
        GetWindowText(hwnd, text, sizeof text);
        return text;
    }

    platform::Backend* inner = nullptr;
    std::unique_ptr<BoxShowingBackend> showing;
    HWND owner = 0;
    HWND seen = 0;
    // Starts as TRUE so that a handler that never ran cannot pass for a disabled owner.
    BOOL ownerEnabledMeanwhile = TRUE;
    std::string focusedText;
};

TEST_F(LayerMessageBox, EnterPressesTheDefaultButton)
{
    whenShown([](HWND) { headless::pressKey(VK_RETURN); });
    EXPECT_EQ(MessageBox(owner, "File already exists -- overwrite?", "TAPE.QX", MB_OKCANCEL | MB_ICONQUESTION), IDOK);
    // Proves that the box really appeared; without it the checks below would be made on a null
    // handle.
    ASSERT_NE(seen, 0);
    EXPECT_FALSE(ownerEnabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // The handle noted during the modal loop must be dead once MessageBox has returned.
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_EQ(focusedText, "OK");
}

TEST_F(LayerMessageBox, SecondDefaultButtonTakesTheFocus)
{
    whenShown([](HWND) { headless::pressKey(VK_RETURN); });
    // The buttons are Yes, No and Cancel, so MB_DEFBUTTON2 picks No, and Enter then returns IDNO.
    EXPECT_EQ(MessageBox(owner, "Save?", "Reminder", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(focusedText, "&No");
}

TEST_F(LayerMessageBox, ButtonMnemonicsAnswer)
{
    // No Alt is needed: the focus is on a push button, which takes no characters, so the plain
    // letter counts as a mnemonic.
    whenShown([](HWND) { headless::pressKey('Y', 0, U"y"); });
    EXPECT_EQ(MessageBox(owner, "Save?", "Reminder", MB_YESNO), IDYES);
}

TEST_F(LayerMessageBox, EscapeOnALoneOkIsOk)
{
    whenShown([](HWND) { headless::pressKey(VK_ESCAPE); });
    // With OK as the only button, Escape has no Cancel to choose and yields IDOK.
    EXPECT_EQ(MessageBox(owner, "Number lines must be between 1 and 25!", nullptr, MB_OK | MB_ICONEXCLAMATION), IDOK);
}

TEST_F(LayerMessageBox, EscapeCancelsWhenThereIsACancelButton)
{
    whenShown([](HWND) { headless::pressKey(VK_ESCAPE); });
    EXPECT_EQ(MessageBox(owner, "Retry?", nullptr, MB_RETRYCANCEL), IDCANCEL);
}

TEST_F(LayerMessageBox, CaptionTextAndIconAreShown)
{
    std::string caption;
    bool textShown = false;
    // Capturing the locals by reference works because the action runs inside the MessageBox call
    // below, while they are still alive.
    whenShown([&](HWND box) {
        caption = textOf(box);
        // The message is the text of some child window, so all children are walked; the "or" keeps
        // an earlier match when later children differ.
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            textShown = textShown || textOf(child) == "Could not open file!";
        headless::pressKey(VK_RETURN);
    });
    MessageBox(owner, "Could not open file!", nullptr, MB_OK | MB_ICONEXCLAMATION);
    // The caption was passed as null, and the layer puts "Error" in its place.
    EXPECT_EQ(caption, "Error");
    EXPECT_TRUE(textShown);
    // Exactly one beep, of the kind given by the icon bits of the type.
    EXPECT_EQ(headless::beeps(), std::vector<UINT> { MB_ICONEXCLAMATION });
}

TEST_F(LayerMessageBox, TheBoxStandsCentredOnItsOwner)
{
    RECT box {};
    whenShown([&](HWND hwnd) {
        // The rectangle must be taken here, since the box no longer exists when MessageBox
        // returns.
        GetWindowRect(hwnd, &box);
        headless::pressKey(VK_RETURN);
    });
    MessageBox(owner, "Centred", nullptr, MB_OK);
    RECT around;
    GetWindowRect(owner, &around);
    // Halving odd sums in integers can shift a centre by a pixel, hence the tolerance of 1.
    EXPECT_NEAR((box.left + box.right) / 2, (around.left + around.right) / 2, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, (around.top + around.bottom) / 2, 1);
}

}  // namespace
