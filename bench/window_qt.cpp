// The yardstick of the window start-up benchmark: the least Qt widget
// program that opens a titled window of a given size and paints it white.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class Plain : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::white); }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Plain window;
    window.setWindowTitle(argc > 1 ? argv[1] : "Bench Window");
    window.setGeometry(100, 120, 400, 300);
    window.show();
    return app.exec();
}
