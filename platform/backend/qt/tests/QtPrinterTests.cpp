/*
 * Takes printers from the desktop backend through whole jobs and judges them by what comes out:
 * PDF files in a temporary folder, or what a fake lp recorded. A job runs startDocument, then
 * beginPage, drawing and endPage for each page, then endDocument, and printTwoPages wraps that
 * order for most tests. The CUPS tests need a FakeLp before they print, since it works by changing
 * the environment of the whole process.
 */
#include "qt/QtPrinter.h"

#include "DesktopBackend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using qtbackend::QtPrinter;

QStringList pdfsIn(const QString& folder) { return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

// A file that cannot be opened reads as empty, so a missing file fails the caller's content check.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Stops with false at the first step that fails, so the result covers the start, both pages and
// the end of the job.
bool printTwoPages(platform::PrinterDevice& printer, const std::string& title)
{
    if (!printer.startDocument(title))
        return false;
    for (int page = 0; page < 2; ++page) {
        platform::Canvas* canvas = printer.beginPage();
        if (!canvas)
            return false;
        canvas->setFont(platform::FontRole::Printer);
        canvas->drawText(100, 100, "1,234.50 +", RGB(0, 0, 0));
        printer.endPage();
    }
    return printer.endDocument();
}

TEST(QtPrinter, PageIsLetterOrA4At300Dpi)
{
    // No document is started here: resolution and page size have to be known as soon as the
    // printer exists.
    auto printer = desktopBackend().createPrinter("PDF", "PDF", "/tmp");
    ASSERT_TRUE(printer);
    EXPECT_EQ(printer->dpiX(), 300);
    EXPECT_EQ(printer->dpiY(), 300);
    // A4 is 2480.3 x 3507.9 dots, letter 2550 x 3300; the writer may round either way.
    const int width = printer->pageWidth();
    const int height = printer->pageHeight();
    // One dot of slack covers both roundings: 3507.9 may become 3507 or 3508, and both lie within
    // 3508 plus or minus 1.
    const bool a4 = std::abs(width - 2480) <= 1 && std::abs(height - 3508) <= 1;
    const bool letter = std::abs(width - 2550) <= 1 && std::abs(height - 3300) <= 1;
    EXPECT_TRUE(a4 || letter) << width << " x " << height;
}

TEST(QtPrinter, PrinterFontIsMeasuredInDeviceUnits)
{
    QTemporaryDir folder;
    auto printer = desktopBackend().createPrinter("PDF", "PDF", folder.path().toStdString());
    ASSERT_TRUE(printer->startDocument("Metrics"));
    platform::Canvas* canvas = printer->beginPage();
    ASSERT_TRUE(canvas);
    // Ten points at 300 dpi are about 42 device units.
    EXPECT_GT(canvas->metrics().height, 30);
    // The bounds are wide because fonts differ in line height, yet they still catch the wrong
    // resolution: ten points at 96 dpi would be about 13 units, below the lower bound.
    EXPECT_LT(canvas->metrics().height, 80);
    EXPECT_EQ(canvas->dpiY(), 300);
    // Aborted with the page still open, the job must leave no PDF in the folder.
    printer->abortDocument();
    EXPECT_TRUE(pdfsIn(folder.path()).isEmpty());
}

TEST(QtPrinter, EachPdfJobGetsItsOwnFile)
{
    QTemporaryDir folder;
    auto printer = desktopBackend().createPrinter("PDF", "PDF", folder.path().toStdString());
    // The same printer and the same title twice: the second job must neither overwrite the first
    // file nor fail because it exists.
    ASSERT_TRUE(printTwoPages(*printer, "Tape"));
    ASSERT_TRUE(printTwoPages(*printer, "Tape"));
    const QStringList files = pdfsIn(folder.path());
    ASSERT_EQ(files.size(), 2);
    for (const QString& name : files) {
        EXPECT_TRUE(name.startsWith(QStringLiteral("Tape-"))) << name.toStdString();
        const QByteArray pdf = contentsOf(QDir(folder.path()).filePath(name));
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        // The character after "Page" is part of each pattern so that the page tree's "/Type
        // /Pages" is not counted as a page.
        EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
    }
}

TEST(QtPrinter, UnwritablePortFailsTheDocument)
{
    auto printer = desktopBackend().createPrinter("PDF", "PDF", "/nonexistent-folder/out.pdf");
    ASSERT_TRUE(printer);
    // The failure has to show at the start of the document, and the calls after it must answer
    // null and false, as a caller may still make them.
    EXPECT_FALSE(printer->startDocument("Tape"));
    EXPECT_EQ(printer->beginPage(), nullptr);
    EXPECT_FALSE(printer->endDocument());
}

TEST(QtPrinter, UnknownDriverHasNoPrinter)
{
    EXPECT_FALSE(desktopBackend().createPrinter("HPPCL", "LaserJet", "LPT1:"));
}

// A stand-in for lp records its arguments and keeps a copy of the file, so
// the test sees exactly what the print system would get.
class FakeLp {
public:
    // The script's folder goes in front of the old PATH, so a search for lp finds the script
    // before a real one.
    FakeLp()
    {
        const QString script = QDir(bin.path()).filePath(QStringLiteral("lp"));
        QFile lp(script);
        lp.open(QIODevice::WriteOnly);
        // Writes one argument per line, takes the last argument as the file to print, and copies
        // it and notes its mode while lp runs, because the file is expected to be gone afterwards.
        // The exit status is 0 unless FAKE_LP_EXIT says otherwise.
        lp.write("#!/bin/sh\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$FAKE_LP_DIR/args\"\n"
                 "for a; do last=\"$a\"; done\n"
                 "cp \"$last\" \"$FAKE_LP_DIR/job.pdf\"\n"
                 "stat -c %a \"$last\" > \"$FAKE_LP_DIR/mode\"\n"
                 "exit \"${FAKE_LP_EXIT:-0}\"\n");
        // Closed before use, so that the whole script is on disk and Linux does not refuse to run
        // a file still open for writing.
        lp.close();
        lp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8() + ":" + oldPath);
        qputenv("FAKE_LP_DIR", bin.path().toUtf8());
    }
    ~FakeLp()
    {
        qputenv("PATH", oldPath);
        qunsetenv("FAKE_LP_EXIT");
    }
    // Skipping empty parts drops the piece after the last newline; an empty argument would vanish
    // too and shift the later indexes.
    QStringList arguments() const { return QString::fromUtf8(contentsOf(path("args"))).split('\n', Qt::SkipEmptyParts); }
    QString path(const char* name) const { return QDir(bin.path()).filePath(QString::fromLatin1(name)); }

    QTemporaryDir bin;
    QByteArray oldPath;
};

TEST(QtPrinter, CupsJobGoesToTheQueueAsArguments)
{
    FakeLp lp;
    auto printer = desktopBackend().createPrinter("CUPS", "Office Laser", "");
    // The title is full of shell syntax; it must arrive as one unchanged argument, which it would
    // not if a shell read the command line.
    ASSERT_TRUE(printTwoPages(*printer, "Tape; rm -rf \"$HOME\""));
    const QStringList args = lp.arguments();
    // Option, queue, option, title, "--" and file make six. The count is asserted because args[5]
    // is read below.
    ASSERT_EQ(args.size(), 6) << args.join('|').toStdString();
    EXPECT_EQ(args[0], QStringLiteral("-d"));
    EXPECT_EQ(args[1], QStringLiteral("Office Laser"));
    EXPECT_EQ(args[2], QStringLiteral("-t"));
    EXPECT_EQ(args[3], QStringLiteral("Tape; rm -rf \"$HOME\""));
    // Ends the options, so that what follows is taken as a file name even if it starts with a
    // dash.
    EXPECT_EQ(args[4], QStringLiteral("--"));
    EXPECT_TRUE(contentsOf(lp.path("job.pdf")).startsWith("%PDF"));
    EXPECT_FALSE(QFile::exists(args[5])) << "the spooled file is left behind";
}

// The job's file is private from its creation, in the user's runtime
// folder, under a name nobody can guess, and gone once lp has it.
TEST(QtPrinter, TheSpoolFileIsPrivateUnpredictableAndRemoved)
{
    FakeLp lp;
    QTemporaryDir runtime;
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QStringList spooled;
    for (int job = 0; job < 2; ++job) {
        auto printer = desktopBackend().createPrinter("CUPS", "Office Laser", "");
        ASSERT_TRUE(printTwoPages(*printer, "Tape"));
        // value(5) gives an empty string when there are too few arguments, and the folder check
        // below then fails.
        spooled << lp.arguments().value(5);
        // The mode as lp saw it during the job: reading and writing for the owner, nothing for
        // others.
        EXPECT_EQ(contentsOf(lp.path("mode")).trimmed(), QByteArray("600"));
        EXPECT_FALSE(QFile::exists(spooled.last()));
        EXPECT_TRUE(spooled.last().startsWith(runtime.path() + QLatin1Char('/'))) << spooled.last().toStdString();
    }
    // Both jobs had the same title, so the difference must come from elsewhere in the name.
    EXPECT_NE(spooled[0], spooled[1]);
    EXPECT_FALSE(spooled[0].contains(QStringLiteral("Tape")));
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

TEST(QtPrinter, RefusedCupsJobFails)
{
    FakeLp lp;
    // Set after FakeLp is built and cleared by its destructor, so the refusal does not reach later
    // tests.
    qputenv("FAKE_LP_EXIT", "1");
    auto printer = desktopBackend().createPrinter("CUPS", "Missing", "");
    EXPECT_FALSE(printTwoPages(*printer, "Tape"));
}

}  // namespace
