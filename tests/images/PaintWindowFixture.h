// Painting in a window as a user does: a 16 x 16 image at 20,30 on the
// card of a stack in a window, Qt mouse events sent to the window (drags in
// image coordinates), the pen red and the brush blue, and the pixels read
// back as letters.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "images/LRImage.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRSystemSettings.h"
#include "objects/LRUndoList.h"
#include "platform/Raster.h"
#include "stacks/LRStack.h"
#include "tests/support/WindowFixture.h"

inline constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

inline LRColor colorOf(uint32_t rgb)
{
    LRColor c;
    c.red = uint16_t(((rgb >> 16) & 0xFF) * 257);
    c.green = uint16_t(((rgb >> 8) & 0xFF) * 257);
    c.blue = uint16_t((rgb & 0xFF) * 257);
    c.flags = 7;
    return c;
}

class PaintWindowFixture : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        useUndoList();
        initUtilities(); // the quarter circle of rounded rectangles
        LRpaintstate.setPenColor(colorOf(kRed));
        LRpaintstate.setBrushColor(colorOf(kBlue));
        LRlinesize = 1;
        LRfilled = 0;
        savedGrid = LRgrid;
        LRgrid = 0;
        stack->setName("Paint");
        stack->setRect(LRRect{100, 120, 200, 160});
        image = place<LRImage>(card, "canvas");
        image->setRect(LRRect{kLeft, kTop, 16, 16});
        window = openAndShow();
        ASSERT_NE(window, nullptr);
        settle();
    }
    void TearDown() override
    {
        if (LRundolist != nullptr)
            LRundolist->clear();
        LRgrid = savedGrid;
        WindowFixture::TearDown();
    }

    // A drag in image coordinates through the points, pressed at the
    // first and released at the last.
    void drag(std::vector<QPoint> points, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        for (QPoint &p : points)
            p += QPoint(kLeft, kTop);
        send(QEvent::MouseMove, points.front(), Qt::NoButton, m);
        send(QEvent::MouseButtonPress, points.front(), button, m);
        for (size_t i = 1; i < points.size(); i++)
            send(QEvent::MouseMove, points[i], button, m);
        send(QEvent::MouseButtonRelease, points.back(), button, m);
        time += 1000; // never a double click
        settle();
    }
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers m)
    {
        Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(at), QPointF(window->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, m);
        e.setTimestamp(time);
        time += 10;
        QCoreApplication::sendEvent(window, &e);
        settle();
    }
    void choose(int tool) { LRtool = tool; }

    // A pixel as "r" (pen red), "b" (brush blue), "w" white, "k" black,
    // another colour as hex, or "." when transparent.
    std::string at(int x, int y) const
    {
        if (image->getMaskPixmap() == nullptr || image->getMaskPixmap()->surface->getPixel(x, y) == 0)
            return ".";
        uint32_t c = image->getImagePixmap()->surface->getColor(x, y);
        switch (c) {
        case kRed: return "r";
        case kBlue: return "b";
        case 0xFFFFFF: return "w";
        case 0: return "k";
        default: {
            char text[16];
            snprintf(text, sizeof text, "%06X", c);
            return text;
        }
        }
    }
    // A row of pixels from x0 to x1 inclusive.
    std::string row(int y, int x0 = 0, int x1 = 15) const
    {
        std::string text;
        for (int x = x0; x <= x1; x++)
            text += at(x, y);
        return text;
    }
    int countOpaque() const
    {
        int n = 0;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
                n += at(x, y) != ".";
        return n;
    }

    static constexpr int16_t kLeft = 20, kTop = 30;
    LRImage *image = nullptr;
    QWidget *window = nullptr;
    ulong time = 1000;
    uint8_t savedGrid = 0;
};
