// The same layout with QTextLayout: 10,000 paragraphs of 500 bytes broken
// into lines of 600 pixels in a fixed-pitch font whose characters are
// about 12 pixels wide. Prints seconds and lines.
#include <QFont>
#include <QGuiApplication>
#include <QTextLayout>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/text_sample.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFont font("Monospace");
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(20);
    std::vector<QString> texts;
    for (unsigned i = 0; i < 10000; i++)
        texts.push_back(QString::fromStdString(sampleParagraph(i)));
    auto start = std::chrono::steady_clock::now();
    size_t lines = 0;
    for (const QString &text : texts) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(600);
            lines++;
        }
        layout.endLayout();
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("layout %.3f %zu\n", seconds, lines);
    return 0;
}
