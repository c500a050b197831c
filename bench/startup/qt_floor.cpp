// The floor of the start-up benchmark: the least a Qt 6 program can do to
// put a painted window on the screen.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

namespace {

class FloorWindow : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), height()), Qt::white);
        painter.drawText(10, 20, QStringLiteral("0"));
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    FloorWindow window;
    window.setTitle(QStringLiteral("Qt floor"));
    window.resize(240, 320);
    window.show();
    return app.exec();
}
