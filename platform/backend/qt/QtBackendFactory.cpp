// Starts Qt for the layer: the xcb platform unless the user chose one,
// no quitting when the last window closes (the programs decide), and the
// C locale for numbers once Qt has adopted the user's locale.
#include "qt/QtBackendFactory.h"

#include "qt/QtBackend.h"

#include <QGuiApplication>

#include <clocale>

std::unique_ptr<platform::Backend> createQtBackend(int& argc, char** argv)
{
    // Keep-on-top and window positions need X11 (XWayland on a Wayland desktop).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    // The window manager's class of our windows is the program's name with
    // a capital ("Nubrik" for nubrik), as X programs name their class.
    const QString programName = QCoreApplication::applicationName();
    QGuiApplication::setDesktopFileName(programName);
    QString className = programName;
    if (!className.isEmpty()) {
        className[0] = className.at(0).toUpper();
        QCoreApplication::setApplicationName(className);
    }
    QGuiApplication::setQuitOnLastWindowClosed(false);
    std::setlocale(LC_NUMERIC, "C");
    return std::make_unique<qtbackend::QtBackend>(std::move(application));
}
