/*
 * Writes a print job as a PDF and either leaves it at the port or hands it to lp. A job runs from
 * startDocument through pairs of beginPage and endPage to endDocument; abortDocument drops it at
 * any point. The canvas paints on the writer and the writer writes to the file, so they are
 * released in that order.
 */
#include "qt/QtPrinter.h"

#include "qt/PdfOutputFile.h"
#include "qt/SpoolFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>

#include <cerrno>  // program_invocation_short_name
#include <cstdio>

namespace qtbackend {
namespace {

constexpr int kResolution = 300;
// lp only copies the file to the spooler; a minute is plenty.
constexpr int kQueueTimeoutMs = 60000;

// Only the US imperial system selects Letter. With no margins the whole sheet is paintable:
// Letter, 8.5 by 11 inches, is 2550 by 3300 pixels at 300 dpi.
QPageLayout localePageLayout()
{
    const bool inches = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(inches ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

}  // namespace

QtPrinter::QtPrinter(Destination destination, std::string device, std::string port)
    : m_destination(destination), m_device(std::move(device)), m_port(std::move(port)), m_layout(localePageLayout())
{
}

QtPrinter::~QtPrinter() { abortDocument(); }

int QtPrinter::pageWidth() { return m_layout.paintRectPixels(kResolution).width(); }
int QtPrinter::pageHeight() { return m_layout.paintRectPixels(kResolution).height(); }
int QtPrinter::dpiX() { return kResolution; }
int QtPrinter::dpiY() { return kResolution; }

std::unique_ptr<QFile> QtPrinter::openOutput(const std::string& title)
{
    const QString name = QString::fromStdString(title);
    if (m_destination == Destination::PdfPort)
        return openPdfOutputFile(QString::fromStdString(m_port), name, QDateTime::currentDateTime());
    // The print queue's job goes through a private file of our own.
    return openSpoolFile();
}

bool QtPrinter::startDocument(const std::string& title)
{
    // A job still open is dropped together with its file.
    abortDocument();
    m_file = openOutput(title);
    if (!m_file) {
        std::fprintf(stderr, "%s: cannot create the print file for \"%s\" at \"%s\"\n",
                     program_invocation_short_name, title.c_str(),
                     m_port.c_str());
        return false;
    }
    m_title = title;
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setResolution(kResolution);
    m_writer->setPageLayout(m_layout);
    m_writer->setTitle(QString::fromStdString(title));
    m_writer->setCreator(QStringLiteral("Nubrik"));
    m_pages = 0;
    return true;
}

platform::Canvas* QtPrinter::beginPage()
{
    if (!m_writer)
        return nullptr;
    // Starting the painter opens the first page by itself, so newPage is called only from the
    // second page on. The canvas stays ours and ends with the document.
    if (!m_canvas)
        m_canvas = std::make_unique<QtCanvas>(m_writer.get(), CanvasFonts::desktop(), platform::FontRole::Printer);
    else
        m_writer->newPage();
    return m_canvas.get();
}

// Only ended pages count: a job whose single page was begun but not ended is treated as empty.
void QtPrinter::endPage()
{
    if (m_canvas)
        ++m_pages;
}

bool QtPrinter::endDocument()
{
    if (!m_writer)
        return false;
    m_canvas.reset();  // ends the painter: the PDF is complete
    m_writer.reset();
    const QString path = m_file->fileName();
    // Flushing first brings out write errors that buffering would hide until the close.
    const bool written = m_file->flush() && m_file->error() == QFileDevice::NoError;
    m_file->close();
    bool ok = written;
    m_writtenFile.clear();
    if (m_pages == 0)
        QFile::remove(path);  // an empty job leaves nothing behind
    else if (m_destination == Destination::PdfPort && written)
        m_writtenFile = QFileInfo(path).absoluteFilePath().toStdString();
    else if (m_destination == Destination::PrintQueue) {
        // lp has finished or failed by the time this returns, so the spool file can go either way.
        ok = written && sendToQueue();
        QFile::remove(path);
    }
    m_file.reset();
    return ok;
}

bool QtPrinter::sendToQueue()
{
    QStringList arguments;
    if (!m_device.empty())
        arguments << QStringLiteral("-d") << QString::fromStdString(m_device);
    // No shell is involved, so a title with spaces stays one argument; after -- a path cannot be
    // read as an option.
    arguments << QStringLiteral("-t") << QString::fromStdString(m_title) << QStringLiteral("--") << m_file->fileName();
    QProcess lp;
    lp.start(QStringLiteral("lp"), arguments);
    // Blocks the caller for up to a minute. After a timeout, leaving the function destroys the
    // QProcess, which kills lp.
    if (!lp.waitForStarted() || !lp.waitForFinished(kQueueTimeoutMs)) {
        std::fprintf(stderr, "%s: the print queue \"%s\" could not be reached (lp)\n",
                     program_invocation_short_name, m_device.c_str());
        return false;
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        std::fprintf(stderr, "%s: lp refused the job: %s\n",
                     program_invocation_short_name, lp.readAllStandardError().constData());
        return false;
    }
    return true;
}

// endDocument has already reset m_file, so a finished PDF survives a later abort or the
// destructor.
void QtPrinter::discardOutput()
{
    if (!m_file)
        return;
    const QString path = m_file->fileName();
    m_file->close();
    QFile::remove(path);
    m_file.reset();
}

void QtPrinter::abortDocument()
{
    // Ending the painter still writes to the file, so the file is closed and removed last.
    m_canvas.reset();
    m_writer.reset();
    discardOutput();
    m_pages = 0;
}

}  // namespace qtbackend
