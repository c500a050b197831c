/*
 * Checks how the desktop's printer finds its way into win.ini. The first tests feed plain text to
 * the parsing functions: the answer of lpstat, the user folders file and the queue name. The
 * fixture then restarts the layer on a backend with a fixed printer and looks at the device line
 * through the profile calls. The last test runs the real lookup with a folders file that would
 * block a plain read.
 */
#include "headless/HeadlessBackend.h"
#include "layer/Backend.h"
#include "layer/Layer.h"
#include "support/LayerTest.h"
#include "system/DesktopPrinter.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::documentsFolder;
using platform::parseDefaultDestination;
using platform::printerEntry;

TEST(DesktopPrinter, ReadsTheDefaultDestinationOfLpstat)
{
    // A CR before the line end is not part of the queue's name, and a line that names no queue
    // after the colon counts as no default at all.
    struct Case {
        const char* output;
        std::optional<std::string> queue;
    } cases[] = {
        { "system default destination: Office_Laser\n", "Office_Laser" },
        { "system default destination: pdf\r\n", "pdf" },
        { "no system default destination\n", std::nullopt },
        { "", std::nullopt },
        { "system default destination: \n", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDefaultDestination(c.output), c.queue) << c.output;
}

TEST(DesktopPrinter, FindsTheDocumentsFolder)
{
    // $HOME in the file is replaced by the folder given, and an absolute path is taken as it is. A
    // relative path or a missing entry gives Documents in the home folder.
    EXPECT_EQ(documentsFolder("/home/vesk", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"), "/home/vesk/Dokumente");
    EXPECT_EQ(documentsFolder("/home/vesk", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"/srv/docs\"\n"),
              "/srv/docs");
    EXPECT_EQ(documentsFolder("/home/vesk", "XDG_DOCUMENTS_DIR=\"relative\"\n"), "/home/vesk/Documents");
    EXPECT_EQ(documentsFolder("/home/vesk", ""), "/home/vesk/Documents");
}

TEST(DesktopPrinter, NamesTheQueueOrThePdfDriver)
{
    // An entry has three fields parted by commas: name, driver and port. For the PDF driver the
    // port is the folder with a slash at its end.
    EXPECT_EQ(printerEntry(std::string("Office"), "/home/vesk/Documents"), "Office,CUPS,Office");
    EXPECT_EQ(printerEntry(std::nullopt, "/home/vesk/Documents"), "Nubrik PDF,PDF,/home/vesk/Documents/");
    // A comma would split the entry in the wrong place: the PDF driver then, or nothing.
    EXPECT_EQ(printerEntry(std::string("a,b"), "/home/vesk/Documents"), "Nubrik PDF,PDF,/home/vesk/Documents/");
    EXPECT_EQ(printerEntry(std::nullopt, "/home/vesk/My,Docs"), "");
}

// The headless desktop with a default printer.
class PrinterBackend : public headless::HeadlessBackend {
public:
    // A fixed answer, so the result does not depend on the printers of the machine running the
    // test.
    std::string defaultPrinterEntry() override { return "Office,CUPS,Office"; }
};

class NewWinIniTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        // The base class has already started the layer, so it is shut down before it starts again
        // on the backend of this fixture.
        platform::shutdownLayer();
        platform::initializeLayer(&m_backend);
    }
    void TearDown() override
    {
        // The backend is a member and dies with the fixture. The layer must be down and the
        // pointer dropped before that, and the usual headless backend is back before the base
        // class cleans up.
        platform::shutdownLayer();
        platform::setBackend(nullptr);
        headless::install();
        LayerTest::TearDown();
    }
    PrinterBackend m_backend;
};

TEST_F(NewWinIniTest, ANewWinIniNamesTheDesktopsPrinter)
{
    ASSERT_FALSE(std::filesystem::exists(pathInWindowsDirectory("win.ini")));
    // This write creates win.ini, and the device line has to appear along with it although only
    // another section was written.
    ASSERT_TRUE(WriteProfileString("Nubrik", "Path", "/opt/nubrik"));
    char device[256] = {};
    GetProfileString("windows", "device", "", device, sizeof device);
    EXPECT_STREQ(device, "Office,CUPS,Office");
}

TEST_F(NewWinIniTest, AnExistingWinIniKeepsItsOwnDevice)
{
    writeFile(pathInWindowsDirectory("win.ini"), "[Nubrik]\nPath=/opt/nubrik\n");
    ASSERT_TRUE(WriteProfileString("Nubrik", "Path", "/opt/other"));
    char device[256] = {};
    GetProfileString("windows", "device", "", device, sizeof device);
    // The empty default comes back: a write to an existing file adds no device line.
    EXPECT_STREQ(device, "");
}

// A named pipe where the folders file should be (nobody writes to it) must
// not stop the start-up: the documents folder falls back to its default.
TEST_F(NewWinIniTest, APipeInPlaceOfTheFoldersFileIsNotWaitedOn)
{
    const std::string config = pathInWindowsDirectory("config");
    std::filesystem::create_directory(config);
    ASSERT_EQ(mkfifo((config + "/user-dirs.dirs").c_str(), 0600), 0);
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may make the pointer from getenv invalid. Afterwards the pointer only
    // tells whether the variable was set at all.
    const std::string previous = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    alarm(20);  // a wait for a writer ends the test here
    const std::string entry = platform::desktopPrinterEntry();
    alarm(0);
    EXPECT_FALSE(entry.empty());
    if (saved)
        setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
