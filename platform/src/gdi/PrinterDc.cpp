#include "gdi/PrinterDc.h"

#include "platform/Api.h"

namespace platform {

PrinterDc::PrinterDc(std::unique_ptr<PrinterDevice> device)
    : m_device(std::move(device))
{
}

PrinterDc::~PrinterDc()
{
    // A context deleted in the middle of a document must not leave a half
    // job in the spooler.
    if (m_inDocument)
        abortDocument();
}

int PrinterDc::startDocument(const std::string& title)
{
    if (m_inDocument || !m_device->startDocument(title))
        return spoolError;
    m_inDocument = true;
    return 1;
}

Canvas* PrinterDc::pageCanvas()
{
    if (!m_inDocument)
        return nullptr;
    if (m_page == nullptr)
        m_page = m_device->beginPage();
    return m_page;
}

Canvas* PrinterDc::measuringCanvas()
{
    if (m_page != nullptr)
        return m_page;
    if (Canvas* canvas = m_device->measuringCanvas())
        return canvas;
    return pageCanvas();
}

int PrinterDc::newFrame()
{
    if (!m_inDocument)
        return spoolError;
    // A frame with nothing drawn on it is still a (blank) page.
    if (pageCanvas() == nullptr)
        return spoolError;
    m_device->endPage();
    m_page = nullptr;
    return 1;
}

int PrinterDc::endDocument()
{
    if (!m_inDocument)
        return spoolError;
    if (m_page != nullptr) {
        m_device->endPage();
        m_page = nullptr;
    }
    m_inDocument = false;
    if (!m_device->endDocument())
        return spoolError;
    tellWhereTheJobWent();
    return 1;
}

// A job written to a file (the PDF driver) is no printout the user can pick
// up: the desktop's notification, or else a message box, names the file.
void PrinterDc::tellWhereTheJobWent()
{
    const std::string path = m_device->writtenFile();
    if (path.empty() || backend().announceWrittenFile(path))
        return;
    const std::string text = "The printout was saved as a PDF file:\n" + path;
    MessageBox(GetActiveWindow(), text.c_str(), "Print", MB_OK | MB_ICONINFORMATION);
}

int PrinterDc::abortDocument()
{
    if (!m_inDocument)
        return spoolError;
    m_device->abortDocument();
    m_page = nullptr;
    m_inDocument = false;
    return 1;
}

}  // namespace platform
