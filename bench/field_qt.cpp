// The same three steps as bench/field_bench.cpp with a QPlainTextEdit of
// Qt Widgets on the offscreen platform: setPlainText of the 5 MB text,
// the text of block 50,000, and the scrollbar at its end with the viewport
// rendered into an image. Prints the seconds of each, best of three.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <cstdio>

#include "bench/BestSeconds.h"
#include "bench/field_sample.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QPlainTextEdit edit;
    edit.setFont(QFont("DejaVu Sans", 12));
    edit.resize(600, 400);
    edit.show();
    QString text = QString::fromStdString(fieldSampleText());
    double put = bestSeconds([&] {
        edit.setPlainText(text);
        app.processEvents();
    });
    QString line;
    double get = bestSeconds([&] { line = edit.document()->findBlockByNumber(kFieldSampleLine - 1).text(); });
    QImage image(600, 400, QImage::Format_RGB32);
    double scroll = bestSeconds([&] {
        edit.verticalScrollBar()->setValue(0);
        edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
        QPainter painter(&image);
        edit.viewport()->render(&painter);
    });
    printf("put %.6f\nget %.6f %lld\nscroll %.6f %d\n", put, get, (long long)line.size(), scroll,
           edit.verticalScrollBar()->value());
    return 0;
}
