/*
 * Checks which file name a job gets from openPdfOutputFile, for a folder, a new file, a taken name
 * and a path that cannot be used. Each test has a temporary folder of its own and the same fixed
 * time, so the expected names can be written out in full.
 */
#include "qt/PdfOutputFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using qtbackend::openPdfOutputFile;

class PdfOutputFileTest : public testing::Test {
protected:
    QTemporaryDir folder;
    // Single-digit hour, minute and second show the padding: the name holds 20261220-040506.
    const QDateTime now{QDate(2026, 12, 20), QTime(4, 5, 6)};
    QString path(const char* name) const { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }
};

// Same title and same second, so only the number at the end can keep the two jobs apart.
TEST_F(PdfOutputFileTest, FolderGetsAFreshNamePerJob)
{
    auto first = openPdfOutputFile(folder.path(), QStringLiteral("Tape"), now);
    auto second = openPdfOutputFile(folder.path(), QStringLiteral("Tape"), now);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->fileName(), path("Tape-20261220-040506-1.pdf"));
    EXPECT_EQ(second->fileName(), path("Tape-20261220-040506-2.pdf"));
}

TEST_F(PdfOutputFileTest, FileThatExistsIsNeverOverwritten)
{
    QFile existing(path("out.pdf"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("earlier job");
    existing.close();

    auto file = openPdfOutputFile(path("out.pdf"), QStringLiteral("Tape"), now);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->fileName(), path("out-1.pdf"));
    // Reading the old file back shows that it was not emptied on the way to out-1.pdf.
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("earlier job"));
}

TEST_F(PdfOutputFileTest, NewFileKeepsItsName)
{
    auto file = openPdfOutputFile(path("new.pdf"), QStringLiteral("Tape"), now);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->fileName(), path("new.pdf"));
}

// A missing folder is not created, and an empty path is refused as well.
TEST_F(PdfOutputFileTest, MissingFolderFails)
{
    EXPECT_FALSE(openPdfOutputFile(path("missing/out.pdf"), QStringLiteral("Tape"), now));
    EXPECT_FALSE(openPdfOutputFile(QString(), QStringLiteral("Tape"), now));
}

TEST_F(PdfOutputFileTest, TitleCannotLeaveTheFolder)
{
    auto file = openPdfOutputFile(folder.path(), QStringLiteral("../../etc/x"), now);
    ASSERT_TRUE(file);
    // Compares folders, not names: however the title is rewritten, the file must lie directly in
    // the given folder.
    EXPECT_EQ(QFileInfo(file->fileName()).dir().absolutePath(), QDir(folder.path()).absolutePath());
    EXPECT_EQ(qtbackend::fileNamePartOf(QStringLiteral("..")), QStringLiteral("Untitled"));
    EXPECT_EQ(qtbackend::fileNamePartOf(QString()), QStringLiteral("Untitled"));
}

}  // namespace
