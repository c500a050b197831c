#include "qt/PdfOutputFile.h"

#include <QDir>
#include <QFileInfo>

namespace qtbackend {
namespace {

// Enough tries for every job of one second in one folder.
constexpr int kMaxTries = 10000;
constexpr int kMaxTitleLength = 80;

QString expandHome(const QString& port)
{
    if (port == QLatin1String("~"))
        return QDir::homePath();
    if (port.startsWith(QLatin1String("~/")))
        return QDir::homePath() + port.mid(1);
    return port;
}

std::unique_ptr<QFile> createNew(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return nullptr;
    return file;
}

std::unique_ptr<QFile> openInFolder(const QString& folder, const QString& title, const QDateTime& now)
{
    const QString stem = QDir(folder).filePath(fileNamePartOf(title) + QLatin1Char('-') +
                                               now.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    for (int n = 1; n <= kMaxTries; ++n)
        if (auto file = createNew(stem + QStringLiteral("-%1.pdf").arg(n)))
            return file;
    return nullptr;
}

std::unique_ptr<QFile> openAsFile(const QString& path)
{
    if (auto file = createNew(path))
        return file;
    if (!QFileInfo::exists(path))
        return nullptr;  // the folder is missing or may not be written
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = info.dir().filePath(info.completeBaseName());
    for (int n = 1; n <= kMaxTries; ++n)
        if (auto file = createNew(stem + QStringLiteral("-%1").arg(n) + suffix))
            return file;
    return nullptr;
}

}  // namespace

QString fileNamePartOf(const QString& title)
{
    QString part;
    for (QChar c : title.left(kMaxTitleLength)) {
        const bool unsafe = c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
        part += unsafe ? QLatin1Char('_') : c;
    }
    part = part.trimmed();
    // A name of dots alone would name the folder itself or its parent.
    if (part.isEmpty() || part.count(QLatin1Char('.')) == part.size())
        part = QStringLiteral("Untitled");
    return part;
}

std::unique_ptr<QFile> openPdfOutputFile(const QString& port, const QString& title, const QDateTime& now)
{
    const QString target = expandHome(port.trimmed());
    if (target.isEmpty())
        return nullptr;
    // A port ending in a separator names a folder, made on the first job.
    if (target.endsWith(QLatin1Char('/')) && !QDir().mkpath(target))
        return nullptr;
    if (QFileInfo(target).isDir())
        return openInFolder(target, title, now);
    return openAsFile(target);
}

}  // namespace qtbackend
