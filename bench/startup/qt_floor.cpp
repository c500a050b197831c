// The floor of the benchmarks: the least a Qt 6 program can do to put a
// painted window on the screen, and to show a typed key in it (the typed
// characters replace the text; Escape clears it, Enter shows "=").
#include <QGuiApplication>
#include <QKeyEvent>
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
        painter.drawText(QRect(0, 0, width(), height()), Qt::AlignCenter, m_text);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            m_typed.clear();
        else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            m_typed += QLatin1Char('=');
        else
            m_typed += event->text();
        m_text = m_typed.right(16);
        update();
    }

private:
    QString m_typed;
    QString m_text = QStringLiteral("12,345.67");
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
