// The printer side of a device context: the device from the backend, the
// state of the document and the page that drawing goes to. A page is begun
// lazily by the first drawing after STARTDOC or the previous NEWFRAME.
#pragma once

#include "layer/Backend.h"

#include <memory>
#include <string>

namespace platform {

class PrinterDc {
public:
    explicit PrinterDc(std::unique_ptr<PrinterDevice> device);
    ~PrinterDc();

    // The escapes; results follow the old convention: > 0 success, < 0 failure.
    int startDocument(const std::string& title);
    int newFrame();
    int endDocument();
    int abortDocument();

    // The page drawing goes to; null outside a document.
    Canvas* pageCanvas();
    // A canvas to measure text with: the page, or the device's measuring canvas.
    Canvas* measuringCanvas();
    int pageWidth() const { return m_device->pageWidth(); }
    int pageHeight() const { return m_device->pageHeight(); }
    int dpiX() const { return m_device->dpiX(); }
    int dpiY() const { return m_device->dpiY(); }

private:
    static constexpr int spoolError = -1;
    void tellWhereTheJobWent();

    std::unique_ptr<PrinterDevice> m_device;
    Canvas* m_page { nullptr };
    bool m_inDocument { false };
};

}  // namespace platform
