// Whether the desktop's clipboard holds text, as a clipboard started now
// learns it: asked for at once beside the rest of the start, and followed
// from then on.
#include "DesktopBackend.h"

#include "qt/QtClipboard.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Another program takes the clipboard, offering one format.
void offerFromAnotherProgram(const char* target)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                                          QString::fromLatin1(target), QStringLiteral("-i")});
    xclip.write("42");
    xclip.closeWriteChannel();
    xclip.waitForFinished(5000);
}

// Handles events until Qt has told of a change of the clipboard's owner.
void waitForTheChangeNotice()
{
    bool changed = false;
    const QMetaObject::Connection notice =
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [&changed] { changed = true; });
    QElapsedTimer clock;
    clock.start();
    while (!changed && clock.elapsed() < 5000)
        desktopBackend().waitForInput(20);
    QObject::disconnect(notice);
}

TEST(QtClipboard, TheFirstQuestionSeesWhatWasOfferedBeforeTheStart)
{
    struct Case {
        const char* target;
        bool text;
    };
    for (const Case c : {Case {"UTF8_STRING", true}, Case {"image/png", false}}) {
        offerFromAnotherProgram(c.target);
        qtbackend::QtClipboard clipboard;
        EXPECT_EQ(clipboard.hasText(), c.text) << c.target;
    }
}

// The answer asked for at the start is older than a change that Qt told
// of before the first question, and does not hide it.
TEST(QtClipboard, AChangeBeforeTheFirstQuestionIsSeen)
{
    offerFromAnotherProgram("image/png");
    qtbackend::QtClipboard clipboard;
    offerFromAnotherProgram("UTF8_STRING");
    waitForTheChangeNotice();
    EXPECT_TRUE(clipboard.hasText());
}

}  // namespace
