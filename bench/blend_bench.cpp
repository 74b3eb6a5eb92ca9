// Speed of drawing a 1024 x 768 image control onto a card pixmap of the
// same size against QPainter::drawImage with an opacity on a QImage: the
// blend ink at blendLevel 30 and 50 (the display's transfer), a picture
// with an alpha channel (the software blend) and the software blend's row
// loop alone over the pixels. Ratios are engine time over Qt time (lower
// is better); every time is the best of three runs of ten draws. Built
// only when Qt 6 is installed.
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/BestSeconds.h"
#include "core/LRGlobals.h"
#include "display/mac/LRMacDisplay.h"
#include "images/LRImage.h"
#include "images/LRImageBlend.h"
#include "platform/Raster.h"
#include "script/LRExecContext.h"
#include "script/LRScriptState.h"

namespace {

constexpr uint16_t kWidth = 1024, kHeight = 768;
constexpr int kDraws = 10;

uint32_t pixelAt(uint32_t x, uint32_t y)
{
    return (x * 255 / kWidth) << 16 | (y * 255 / kHeight) << 8 | ((x ^ y) & 0xFF);
}

void setProperty(LRImage *image, int which, const std::string &value)
{
    LRExecContext ctxt;
    ctxt.copyText(value.data(), uint32_t(value.size()));
    image->setProperty(0, which, ctxt, LRStringRef(), LRStringRef(), false);
}

LRImage *makeImage(bool alpha)
{
    LRImage *image = new LRImage;
    image->setRect(LRRect{0, 0, kWidth, kHeight});
    image->setFlag(IF_ALWAYS_BUFFER, true);
    std::string data, ramp;
    for (uint32_t y = 0; y < kHeight; y++)
        for (uint32_t x = 0; x < kWidth; x++) {
            uint32_t p = pixelAt(x, y);
            data += {'\0', char(p >> 16), char(p >> 8), char(p)};
            ramp += char(1 + (x * 254 / kWidth));
        }
    setProperty(image, P_IMAGE_DATA, data);
    if (alpha)
        setProperty(image, P_ALPHA_DATA, ramp);
    else
        setProperty(image, P_BLEND_LEVEL, "30");
    image->open();
    return image;
}

// Ten draws of the image control onto the card, best of three.
double engineSeconds(LRMacDisplay *display, LRDrawable *card, LRImage *image)
{
    display->setDrawTarget(card, 0);
    const LRRect whole{0, 0, kWidth, kHeight};
    return bestSeconds([&] {
        for (int i = 0; i < kDraws; i++)
            image->draw(display, whole);
    });
}

// Ten draws of the picture onto Qt's card at an opacity, best of three.
double qtSeconds(QImage &card, const QImage &picture, double opacity)
{
    return bestSeconds([&] {
        QPainter p(&card);
        p.setOpacity(opacity);
        for (int i = 0; i < kDraws; i++)
            p.drawImage(0, 0, picture);
    });
}

void compare(const char *what, double engine, double qt)
{
    printf("%-36s engine %7.4f s   Qt %7.4f s   ratio %5.2f\n", what, engine, qt, engine / qt);
}

} // namespace

int main()
{
    createScriptState();
    LRMacDisplay *display = new LRMacDisplay;
    LRdisplay = display;
    LRDrawable *card = display->createPixmap(kWidth, kHeight, 32);
    QImage qtCard(kWidth, kHeight, QImage::Format_RGB32);
    qtCard.fill(0x2255AA);
    QImage qtPicture(kWidth, kHeight, QImage::Format_RGB32);
    QImage qtAlpha(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (uint32_t y = 0; y < kHeight; y++)
        for (uint32_t x = 0; x < kWidth; x++) {
            qtPicture.setPixel(int(x), int(y), 0xFF000000 | pixelAt(x, y));
            uint32_t v = pixelAt(x, y);
            int alpha = int(1 + x * 254 / kWidth);
            qtAlpha.setPixel(int(x), int(y),
                             qPremultiply(qRgba(int(v >> 16), int(v >> 8 & 0xFF), int(v & 0xFF), alpha)));
        }

    LRImage *blended = makeImage(false);
    double engine = engineSeconds(display, card, blended);
    double qt = qtSeconds(qtCard, qtPicture, 0.7);
    compare("blend ink, blendLevel 30", engine, qt);

    // blendLevel 50, the display's half-strength default weight.
    LRImage *halved = makeImage(false);
    setProperty(halved, P_BLEND_LEVEL, "50");
    engine = engineSeconds(display, card, halved);
    qt = qtSeconds(qtCard, qtPicture, 0.5);
    compare("blend ink, blendLevel 50", engine, qt);

    LRImage *faded = makeImage(true);
    engine = engineSeconds(display, card, faded);
    qt = qtSeconds(qtCard, qtAlpha, 1.0);
    compare("alpha channel (software blend)", engine, qt);

    // The software blend's row loop at level 178 over the card's pixels,
    // from a second buffer of the picture's.
    uint32_t *pixels = reinterpret_cast<uint32_t *>(card->surface->getData());
    size_t count = size_t(kWidth) * kHeight;
    std::vector<uint32_t> picture(count);
    for (size_t k = 0; k < count; k++)
        picture[k] = uint32_t(k) * 2654435761u;
    engine = bestSeconds([&] {
        for (int i = 0; i < kDraws; i++)
            blendRow(178, nullptr, nullptr, 0, picture.data(), pixels, count);
    });
    qt = qtSeconds(qtCard, qtPicture, 0.7);
    compare("blend row over the pixels", engine, qt);

    delete blended;
    delete halved;
    delete faded;
    display->resetDrawTarget();
    display->destroyPixmap(card);
    return 0;
}
