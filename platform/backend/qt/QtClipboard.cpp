#include "qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <qguiapplication_platform.h>

#include <algorithm>

namespace qtbackend {

QtClipboard::QtClipboard()
{
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection())
        m_askedAhead = askWhetherClipboardOffersText();
    // The notification comes while the program waits for input, so the
    // look at the new content is paid then, not when the user acts.
    m_changed = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                                 [this] { m_hasText = clipboardHoldsText(); });
}

QtClipboard::~QtClipboard()
{
    QObject::disconnect(m_changed);
}

void QtClipboard::publish(const std::vector<platform::ClipboardItem>& items)
{
    // Qt keeps the data and serves it to other programs while we run; at
    // exit it hands the clipboard to a clipboard manager when there is one.
    auto* data = new QMimeData;
    for (const platform::ClipboardItem& item : items)
        data->setData(QString::fromStdString(item.mimeType),
                      QByteArray(item.bytes.data(), static_cast<qsizetype>(item.bytes.size())));
    QGuiApplication::clipboard()->setMimeData(data);
    m_hasText = clipboardHoldsText();
}

bool QtClipboard::fetch(const std::vector<std::string>& wanted, const platform::ClipboardReader& read)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->ownsClipboard())
        return false;
    const QMimeData* data = clipboard->mimeData();
    if (!data)
        return true;
    // Each type asked for is a transfer from the other program: only the
    // first one offered is taken, and read sees Qt's own bytes.
    for (const std::string& type : wanted) {
        const QString mime = QString::fromStdString(type);
        if (!data->hasFormat(mime))
            continue;
        const QByteArray bytes = data->data(mime);
        read(type, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        return true;
    }
    // Programs that offer only the X11 string targets still have text.
    const bool wantsText = std::find(wanted.begin(), wanted.end(), "text/plain;charset=utf-8") != wanted.end();
    if (wantsText && data->hasText()) {
        const QByteArray utf8 = data->text().toUtf8();
        read("text/plain;charset=utf-8", std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    }
    return true;
}

bool QtClipboard::hasText()
{
    if (!m_hasText)
        m_hasText = answerAskedAhead();
    if (!m_hasText)
        m_hasText = clipboardHoldsText();
    return *m_hasText;
}

// Taken once; a change or our own data since then made it old, and it is
// never read.
std::optional<bool> QtClipboard::answerAskedAhead()
{
    if (!m_askedAhead.valid())
        return std::nullopt;
    const ClipboardText text = m_askedAhead.get();
    if (text == ClipboardText::Unknown)
        return std::nullopt;
    return text == ClipboardText::Offered;
}

bool QtClipboard::clipboardHoldsText()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Another program's formats are asked of it directly on X11; our own
    // data, and other platforms, go through Qt.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && !clipboard->ownsClipboard()) {
        const ClipboardText text = clipboardOffersText(x11->connection());
        if (text != ClipboardText::Unknown)
            return text == ClipboardText::Offered;
    }
    const QMimeData* data = clipboard->mimeData();
    if (!data)
        return false;
    return data->hasText() || data->hasFormat(QStringLiteral("text/plain;charset=utf-8"))
           || data->hasFormat(QStringLiteral("text/plain"));
}

}  // namespace qtbackend
