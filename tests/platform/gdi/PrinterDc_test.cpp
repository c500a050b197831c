// Printer device contexts and the escapes, through the headless printer.
#include "gdi/PrinterDc.h"
#include "platform/Api.h"
#include "support/LayerTest.h"

#include <cstring>

namespace {

class PrinterDcTest : public LayerTest {
protected:
    HDC createPrinter() { return CreateDC("PDF", "Office", "/tmp/out", nullptr); }
    // Escape takes the length of the title as its count, without the terminating null. A positive
    // result means that the job has started.
    static int startDoc(HDC hdc, const char* title)
    {
        return Escape(hdc, STARTDOC, static_cast<int>(std::strlen(title)), title, nullptr);
    }
};

TEST_F(PrinterDcTest, AJobRecordsItsPagesAndTextsAfterAlignment)
{
    HDC hdc = createPrinter();
    ASSERT_NE(hdc, 0);
    ASSERT_GT(startDoc(hdc, "MAY.QX"), 0);
    SetTextAlign(hdc, TA_CENTER);
    TextOut(hdc, 600, 150, "MAY.QX", -1);  // 6 cells of 12: 72 wide
    SetTextAlign(hdc, TA_RIGHT);
    SetTextColor(hdc, RGB(255, 0, 0));
    TextOut(hdc, 1000, 300, "-5", -1);
    EXPECT_GT(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 0);
    // Nothing announces the second page: the first output after NEWFRAME opens it.
    TextOut(hdc, 1000, 150, "7", -1);
    EXPECT_GT(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 0);
    EXPECT_GT(Escape(hdc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(hdc);

    // The headless printer keeps its job records after the context is deleted, so they can be
    // inspected here.
    const auto& jobs = headless::printJobs();
    ASSERT_EQ(jobs.size(), 1u);
    const headless::PrintJob& job = jobs[0];
    EXPECT_EQ(job.driver, "PDF");
    EXPECT_EQ(job.device, "Office");
    EXPECT_EQ(job.port, "/tmp/out");
    EXPECT_EQ(job.title, "MAY.QX");
    EXPECT_TRUE(job.ended);
    ASSERT_EQ(job.pages.size(), 2u);
    ASSERT_EQ(job.pages[0].texts.size(), 2u);
    // The record holds the left edge after alignment: 72 wide and centred on 600 gives 600 - 36 =
    // 564.
    EXPECT_EQ(job.pages[0].texts[0].x, 600 - 36);
    EXPECT_EQ(job.pages[0].texts[0].y, 150);
    EXPECT_EQ(job.pages[0].texts[0].color, RGB(0, 0, 0));
    // Two cells of 12 make 24, so right alignment at 1000 starts the text at 976.
    EXPECT_EQ(job.pages[0].texts[1].x, 1000 - 24);
    EXPECT_EQ(job.pages[0].texts[1].text, "-5");
    EXPECT_EQ(job.pages[0].texts[1].color, RGB(255, 0, 0));
    ASSERT_EQ(job.pages[1].texts.size(), 1u);
    EXPECT_EQ(job.pages[1].texts[0].text, "7");
}

TEST_F(PrinterDcTest, CapabilitiesAndMetricsComeFromThePrinterBeforeAnyPage)
{
    // Resolution, page width and height, line height and average character width, set before the
    // context that reports them is created.
    headless::setPrinterGeometry(600, 4800, 6600, 80, 30);
    HDC hdc = createPrinter();
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 600);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 600);
    EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 4800);
    EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 6600);
    TEXTMETRIC metrics;
    ASSERT_TRUE(GetTextMetrics(hdc, &metrics));
    // The line height of 80 is the sum of the glyph height and the external leading, so neither is
    // checked alone.
    EXPECT_EQ(metrics.tmHeight + metrics.tmExternalLeading, 80);
    EXPECT_EQ(metrics.tmAveCharWidth, 30);
    DeleteDC(hdc);
    // Asking for capabilities and metrics must not start a job.
    EXPECT_TRUE(headless::printJobs().empty());
}

TEST_F(PrinterDcTest, DefaultPrinterIsLetterSizeAtThreeHundredDpi)
{
    HDC hdc = createPrinter();
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 300);
    // Letter paper is 8.5 x 11 inches: 8.5 x 300 = 2550 and 11 x 300 = 3300.
    EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 2550);
    EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 3300);
    DeleteDC(hdc);
}

TEST_F(PrinterDcTest, UnavailablePrinterCannotBeCreated)
{
    headless::setPrinterAvailable(false);
    EXPECT_EQ(createPrinter(), 0);
    EXPECT_EQ(CreateDC(nullptr, "x", "y", nullptr), 0);
}

TEST_F(PrinterDcTest, EscapesOutOfOrderFailAndDrawNothing)
{
    HDC hdc = createPrinter();
    // No document is open yet, so ending a page, drawing and ending the document must each fail. A
    // negative result is an error, while 0 further down means an unknown escape.
    EXPECT_LT(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 0);
    EXPECT_FALSE(TextOut(hdc, 0, 0, "lost", -1));
    EXPECT_LT(Escape(hdc, ENDDOC, 0, nullptr, nullptr), 0);
    ASSERT_GT(startDoc(hdc, "a"), 0);
    // A second start while a document is open is refused and must not add a job, which the count
    // of one at the end confirms.
    EXPECT_LT(startDoc(hdc, "b"), 0);
    EXPECT_EQ(Escape(hdc, 4242, 0, nullptr, nullptr), 0);
    Escape(hdc, ENDDOC, 0, nullptr, nullptr);
    DeleteDC(hdc);
    ASSERT_EQ(headless::printJobs().size(), 1u);
    // The text drawn before the document started must not turn up later as a page.
    EXPECT_TRUE(headless::printJobs()[0].pages.empty());
}

TEST_F(PrinterDcTest, BlankFrameIsAPageAndEndDocClosesAnOpenPage)
{
    HDC hdc = createPrinter();
    startDoc(hdc, "t");
    // Nothing has been drawn, yet NEWFRAME still produces an empty page. The text after it opens a
    // second page, which ENDDOC closes without another NEWFRAME.
    Escape(hdc, NEWFRAME, 0, nullptr, nullptr);
    TextOut(hdc, 0, 0, "last", -1);
    Escape(hdc, ENDDOC, 0, nullptr, nullptr);
    DeleteDC(hdc);
    const auto& pages = headless::printJobs().at(0).pages;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].texts.empty());
    EXPECT_EQ(pages[1].texts.at(0).text, "last");
}

TEST_F(PrinterDcTest, DeletingTheContextMidDocumentAbortsTheJob)
{
    HDC hdc = createPrinter();
    startDoc(hdc, "t");
    TextOut(hdc, 0, 0, "x", -1);
    EXPECT_TRUE(DeleteDC(hdc));
    // The job stays on record but is not marked as ended, since ENDDOC was not sent.
    EXPECT_FALSE(headless::printJobs().at(0).ended);
    // The first call used up the handle, so a second one fails.
    EXPECT_FALSE(DeleteDC(hdc));
}

TEST_F(PrinterDcTest, StartDocCountLimitsTheName)
{
    HDC hdc = createPrinter();
    // Only the first 3 characters count, which gives "TAP". The job is then aborted, but its
    // record keeps the title.
    Escape(hdc, STARTDOC, 3, "TAPE.QX", nullptr);
    Escape(hdc, ABORTDOC, 0, nullptr, nullptr);
    DeleteDC(hdc);
    EXPECT_EQ(headless::printJobs().at(0).title, "TAP");
}

TEST_F(PrinterDcTest, EscapeOnAScreenContextIsNotAPrinterCall)
{
    EXPECT_EQ(Escape(0, STARTDOC, 1, "x", nullptr), 0);
}

}  // namespace

namespace {

// A device that writes its job to a file, as the desktop's PDF driver does.
class FileDevice final : public platform::PrinterDevice {
public:
    // The file name decides what the tests see: a path stands for a job written to disk, an empty
    // string for one that left no file.
    explicit FileDevice(std::string file) : m_file(std::move(file)) {}
    bool startDocument(const std::string&) override { return true; }
    // These tests start and end a document without drawing, so no canvas is needed.
    platform::Canvas* beginPage() override { return nullptr; }
    void endPage() override {}
    bool endDocument() override { return true; }
    void abortDocument() override {}
    int pageWidth() override { return 2550; }
    int pageHeight() override { return 3300; }
    int dpiX() override { return 300; }
    int dpiY() override { return 300; }
    std::string writtenFile() const override { return m_file; }

private:
    std::string m_file;
};

class PrintNoticeTest : public LayerTest {};

TEST_F(PrintNoticeTest, AJobWrittenToAFileNamesItWhenNoNotificationServiceRuns)
{
    // The printer context takes over the device, whose file name it can ask for when the document
    // ends.
    platform::PrinterDc printer(std::make_unique<FileDevice>("/home/vesk/Documents/Tape-1.pdf"));
    ASSERT_EQ(printer.startDocument("Tape"), 1);
    // The notice is a message box raised inside endDocument, so its answer has to be queued first.
    headless::answerNextMessageBox(IDOK);
    EXPECT_EQ(printer.endDocument(), 1);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    const headless::MessageBoxCall& box = headless::messageBoxes().front();
    EXPECT_NE(box.text.find("/home/vesk/Documents/Tape-1.pdf"), std::string::npos) << box.text;
    EXPECT_EQ(box.caption, "Print");
    // The type also carries button bits; the mask leaves just the icon to compare.
    EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST_F(PrintNoticeTest, AJobForAPrinterOrAFailedOneSaysNothing)
{
    // With an empty file name there is nothing to point the user to, so the document ends
    // successfully and no box appears.
    platform::PrinterDc printer(std::make_unique<FileDevice>(""));
    ASSERT_EQ(printer.startDocument("Tape"), 1);
    EXPECT_EQ(printer.endDocument(), 1);
    EXPECT_TRUE(headless::messageBoxes().empty());
}

}  // namespace
