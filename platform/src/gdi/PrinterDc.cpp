#include "gdi/PrinterDc.h"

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
    return m_device->endDocument() ? 1 : spoolError;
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
