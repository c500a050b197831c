// A printer of the layer: a PDF writer at 300 dpi on the locale's paper
// (letter where the locale measures in inches, A4 elsewhere). The "PDF"
// driver keeps the file at its port; the "CUPS" driver hands it to a print
// queue with lp and removes it.
#pragma once

#include "layer/Backend.h"
#include "qt/QtCanvas.h"

#include <QPageLayout>

#include <memory>
#include <string>

class QFile;
class QPdfWriter;

namespace qtbackend {

class QtPrinter final : public platform::PrinterDevice {
public:
    enum class Destination { PdfPort, PrintQueue };

    QtPrinter(Destination destination, std::string device, std::string port);
    ~QtPrinter() override;

    // PrinterDevice
    bool startDocument(const std::string& title) override;
    platform::Canvas* beginPage() override;
    void endPage() override;
    bool endDocument() override;
    void abortDocument() override;
    int pageWidth() override;
    int pageHeight() override;
    int dpiX() override;
    int dpiY() override;
    std::string writtenFile() const override { return m_writtenFile; }

private:
    std::unique_ptr<QFile> openOutput(const std::string& title);
    bool sendToQueue();
    void discardOutput();

    Destination m_destination;
    std::string m_device;
    std::string m_port;
    std::string m_title;
    QPageLayout m_layout;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QtCanvas> m_canvas;
    int m_pages = 0;
    std::string m_writtenFile;  // the PDF the last job left at the port
};

}  // namespace qtbackend
