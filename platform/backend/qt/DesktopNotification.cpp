#include "qt/DesktopNotification.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QFileInfo>
#include <QUrl>
#include <QVariantMap>

namespace qtbackend {
namespace {

// A service that does not answer within this is taken for none: the
// program then tells the user itself.
constexpr int kServiceTimeoutMs = 2000;
// How long the notice stays, as the service counts it.
constexpr int kNoticeMs = 10000;

QString bodyFor(const QString& path, const QStringList& capabilities)
{
    const QString name = QFileInfo(path).fileName();
    if (capabilities.contains(QStringLiteral("body-hyperlinks"))) {
        const QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
        return QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), name.toHtmlEscaped());
    }
    // Markup in the body would turn "&" or "<" of a file name into markup.
    if (capabilities.contains(QStringLiteral("body-markup")))
        return path.toHtmlEscaped();
    return path;
}

}  // namespace

bool notifyFileWritten(const QString& path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusInterface service(QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
                           QStringLiteral("org.freedesktop.Notifications"), bus);
    service.setTimeout(kServiceTimeoutMs);
    if (!service.isValid())
        return false;
    const QDBusReply<QStringList> capabilities = service.call(QStringLiteral("GetCapabilities"));
    if (!capabilities.isValid())
        return false;
    QVariantMap hints;
    hints.insert(QStringLiteral("category"), QStringLiteral("transfer.complete"));
    const QDBusReply<uint> id =
        service.call(QStringLiteral("Notify"), QCoreApplication::applicationName(), 0u, QStringLiteral("document-print"),
                     QStringLiteral("Printed to a PDF file"), bodyFor(path, capabilities.value()), QStringList(), hints,
                     kNoticeMs);
    return id.isValid();
}

}  // namespace qtbackend
