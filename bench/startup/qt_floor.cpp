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
        // Text across the middle, as a calculator's first frame has.
        painter.fillRect(QRect(0, 0, width(), height()), Qt::white);
        painter.drawText(QRect(0, 0, width(), height()), Qt::AlignCenter, QStringLiteral("12,345.67"));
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
