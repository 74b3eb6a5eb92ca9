// Times the screen display's rasteriser against QPainter (anti-aliasing of
// shapes off) on a QImage of the same size doing the same work: 10,000
// filled rectangles, 10,000 lines and 100,000 characters of text into a
// 1920 x 1080 32-bit surface. Prints the best seconds of five runs and the ratio.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "display/LRFont.h"
#include "display/mac/LRMacDisplay.h"
#include "platform/Raster.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
// Text is drawn in strings of kLineLength, so 100,000 characters make 1,000 draw calls per run.
constexpr int kShapes = 10000, kCharacters = 100000, kLineLength = 100;

// Two corners, with x1 <= x2 and y1 <= y2. Lines run from one to the other; rectangles take the
// differences as width and height, which can be 0.
struct Shape {
    int x1, y1, x2, y2;
    uint32_t rgb;
};

// The sequence depends on the seed alone, so a given seed yields the same shapes on every run, and
// both sides draw from one list.
std::vector<Shape> makeShapes(uint32_t seed, int maxSize)
{
    std::vector<Shape> shapes;
    // The comma steps the generator first, then returns its upper 24 bits; the low bits of such a
    // generator repeat after short periods.
    auto next = [&seed]() { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFFFF; };
    for (int i = 0; i < kShapes; i++) {
        int x = int(next() % kWidth), y = int(next() % kHeight);
        int w = int(next() % uint32_t(maxSize)), h = int(next() % uint32_t(maxSize));
        // Clamping keeps the far corner on the surface: x = 1900 with w = 150 gives x2 = 1919, not
        // 2050.
        shapes.push_back(Shape{x, y, std::min(x + w, kWidth - 1), std::min(y + h, kHeight - 1), next()});
    }
    return shapes;
}

// The best of five runs.
double seconds(const std::function<void()> &work)
{
    // Starts far above any real run, so the first result replaces it.
    double best = 1e9;
    for (int run = 0; run < 5; run++) {
        auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Widens 8-bit channels to 16 bits. Multiplying by 257 repeats the byte, so 0xFF becomes 0xFFFF
// and 0x80 becomes 0x8080.
LRColor colorOf(uint32_t rgb)
{
    LRColor c;
    c.red = uint16_t((rgb >> 16 & 0xFF) * 257);
    c.green = uint16_t((rgb >> 8 & 0xFF) * 257);
    c.blue = uint16_t((rgb & 0xFF) * 257);
    c.flags = 7;
    return c;
}

} // namespace

int main()
{
    std::vector<Shape> rects = makeShapes(1, 200), lines = makeShapes(2, 400);
    char text[kLineLength + 1];
    for (int i = 0; i < kLineLength; i++)
        text[i] = char('a' + i % 26);
    // QString::fromLatin1 below finds the end by this zero; drawString is given the length.
    text[kLineLength] = 0;

    LRMacDisplay display;
    LRDrawable *pixmap = display.createPixmap(kWidth, kHeight, 32);
    display.setDrawTarget(pixmap, 0);
    LRFont font("DejaVu Sans", 12, 0x55); // opens the fonts before timing
    LRFontMetrics *metrics = font.getMetrics();
    display.drawString(0, 20, text, kLineLength, metrics, false);

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // This hint covers shapes only; text smoothing has its own hint in Qt.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont qfont("DejaVu Sans");
    qfont.setPixelSize(12);
    painter.setFont(qfont);
    QString qtext = QString::fromLatin1(text);
    // An untimed draw for Qt too, so that loading its font stays out of the measurement.
    painter.drawText(0, 20, qtext);

    struct Row {
        const char *name;
        double ours, qt;
    } rows[3];
    rows[0] = {"rects",
               seconds([&] {
                   for (const Shape &s : rects) {
                       display.setForeground(colorOf(s.rgb));
                       // The casts lose nothing: coordinates stay below 1920 and the clamped
                       // differences are never negative.
                       display.fillRect(LRRect{int16_t(s.x1), int16_t(s.y1), uint16_t(s.x2 - s.x1),
                                               uint16_t(s.y2 - s.y1)});
                   }
               }),
               seconds([&] {
                   for (const Shape &s : rects)
                       painter.fillRect(s.x1, s.y1, s.x2 - s.x1, s.y2 - s.y1, QColor(QRgb(s.rgb)));
               })};
    rows[1] = {"lines",
               seconds([&] {
                   for (const Shape &s : lines) {
                       display.setForeground(colorOf(s.rgb));
                       display.drawLine(int16_t(s.x1), int16_t(s.y1), int16_t(s.x2), int16_t(s.y2));
                   }
               }),
               seconds([&] {
                   for (const Shape &s : lines) {
                       painter.setPen(QColor(QRgb(s.rgb)));
                       painter.drawLine(s.x1, s.y1, s.x2, s.y2);
                   }
               })};
    rows[2] = {"text",
               seconds([&] {
                   // Positions stay on the surface, x from 0 to 600 and y from 20 to 1047; i = 85
                   // draws at 100, 85.
                   for (int i = 0; i < kCharacters / kLineLength; i++)
                       display.drawString(int16_t(i % 7 * 100), int16_t(20 + i % 80 * 13), text,
                                          kLineLength, metrics, false);
               }),
               seconds([&] {
                   for (int i = 0; i < kCharacters / kLineLength; i++)
                       painter.drawText(i % 7 * 100, 20 + i % 80 * 13, qtext);
               })};
    painter.end();
    printf("%-8s %10s %10s %10s\n", "bench", "lr", "QPainter", "lr/Qt");
    for (const Row &r : rows)
        printf("%-8s %9.3fs %9.3fs %10.2f\n", r.name, r.ours, r.qt, r.ours / r.qt);
    // Detach the pixmap before destroying it, so the display is not left with a dead target.
    display.resetDrawTarget();
    display.destroyPixmap(pixmap);
    return 0;
}
