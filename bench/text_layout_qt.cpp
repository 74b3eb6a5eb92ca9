// The same layout with QTextLayout: 10,000 paragraphs of 500 bytes broken
// into lines of 600 pixels in a fixed-pitch font whose characters are
// about 12 pixels wide. Prints seconds and lines.
#include <QFont>
#include <QGuiApplication>
#include <QTextLayout>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

std::string paragraphText(unsigned seed)
{
    std::string text;
    while (text.size() < 500) {
        seed = seed * 1103515245u + 12345u;
        unsigned length = 2 + (seed >> 16) % 8;
        for (unsigned i = 0; i < length; i++)
            text.push_back(char('a' + (seed >> (i + 3)) % 26));
        text.push_back(' ');
    }
    text.resize(500);
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFont font("Monospace");
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(20);
    std::vector<QString> texts;
    for (unsigned i = 0; i < 10000; i++)
        texts.push_back(QString::fromStdString(paragraphText(i)));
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
