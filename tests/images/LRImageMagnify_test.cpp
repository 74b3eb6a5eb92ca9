// The enlarged view of an image in its "Magnify" palette, driven as a user
// does: command-clicks on the image open and close it, the pencil paints in
// the view, the striped frame drags the area; image cursors and the brush's
// tip from an image, seen in the window's cursor. Runs on the offscreen
// plugin, and on X11 under Xvfb (windows.xvfb).
#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <string>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "images/LRMagnifier.h"
#include "images/LRToolShapes.h"
#include "objects/LRDispatch.h"
#include "objects/LRGlobalProperties.h"
#include "script/LRPropertyList.h"
#include "platform/Raster.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/WindowFixture.h"

namespace {

constexpr uint32_t kRed = 0xFF0000;

// Image data of width x height pixels: a colour per pixel from the
// function (0x00RRGGBB).
template <class Color> std::string imageData(int width, int height, Color color)
{
    std::string data;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            uint32_t c = color(x, y);
            data += '\0';
            data += char(c >> 16), data += char(c >> 8), data += char(c);
        }
    return data;
}

class MagnifyWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The frame's stripes stay still.
        LRdisplaystate.setMoveSpeed(60000);
        LRpaintstate.setPenColor(LRColor{0, 0, 0xFFFF, 0, 7});
        stack->setName("Paint");
        stack->setRect(LRRect{100, 120, 200, 200});
        // An id that no cursor number names.
        image = new LRImage;
        image->setId(1001);
        image->setOwner(stack);
        stack->appendControl(image);
        card->addControl(image, false);
        image->setRect(LRRect{kLeft, kTop, 20, 100});
        window = openAndShow();
        ASSERT_NE(window, nullptr);
        settle();
    }
    void TearDown() override
    {
        resetToolShapes();
        WindowFixture::TearDown();
    }

    void send(QWidget *to, QEvent::Type type, QPoint at, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent e(type, QPointF(at), QPointF(to->mapToGlobal(at)), button, held, m);
        e.setTimestamp(time);
        time += 10;
        QCoreApplication::sendEvent(to, &e);
        settle();
    }
    // A drag through the points (window coordinates), or a click at one.
    void drag(QWidget *to, std::vector<QPoint> points, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        send(to, QEvent::MouseMove, points.front(), m);
        send(to, QEvent::MouseButtonPress, points.front(), m);
        for (size_t i = 1; i < points.size(); i++)
            send(to, QEvent::MouseMove, points[i], m);
        send(to, QEvent::MouseButtonRelease, points.back(), m);
        time += 1000; // never a double click
        settle();
    }
    // A click or drag on the image, in image coordinates.
    void onImage(std::vector<QPoint> points, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        for (QPoint &p : points)
            p += QPoint(kLeft, kTop);
        drag(window, points, m);
    }
    void commandClick(QPoint at) { onImage({at}, Qt::ControlModifier); }

    LRStack *magnifyStack() { return LRdispatcher->findStackByName(LRStringRef("Magnify")); }
    QWidget *viewWindow()
    {
        LRStack *magnify = magnifyStack();
        if (magnify == nullptr || magnify->getWindow() == nullptr)
            return nullptr;
        auto *w = static_cast<platform::Window *>(magnify->getWindow()->handle);
        until([w] { return w->isPainted(); });
        return static_cast<QWidget *>(w->nativeObject());
    }
    platform::Surface &surfaceOf(LRStack *s)
    {
        return static_cast<platform::Window *>(s->getWindow()->handle)->surface();
    }
    // The image pixel's colour, or "." when transparent.
    std::string pixel(int x, int y) const
    {
        if (image->getMaskPixmap() == nullptr || image->getMaskPixmap()->surface->getPixel(x, y) == 0)
            return ".";
        char text[16];
        snprintf(text, sizeof text, "%06X", image->getImagePixmap()->surface->getColor(x, y));
        return text;
    }
    // Compares part of a surface with a reference picture.
    static std::string comparePart(const platform::Surface &from, int x, int y, int width, int height,
                                   const char *name)
    {
        platform::Surface out(uint16_t(width), uint16_t(height), 32);
        for (int row = 0; row < height; row++)
            for (int col = 0; col < width; col++)
                out.setColor(col, row, from.getColor(x + col, y + row));
        return compareWithReference(out, "images", name);
    }

    static constexpr int16_t kLeft = 20, kTop = 30;
    LRImage *image = nullptr;
    QWidget *window = nullptr;
    ulong time = 1000;
};

TEST_F(MagnifyWindowTest, CommandClickOpensThePaletteAndASecondClosesIt)
{
    LRtool = T_PENCIL;
    commandClick({10, 50});
    LRStack *magnify = magnifyStack();
    ASSERT_NE(magnify, nullptr);
    EXPECT_EQ(LRmagnifiedimage, image);
    EXPECT_EQ(propertyText(image, P_MAGNIFY), "true");
    // 20 x 100 pixels at 8: the palette shows 20 x 32 of them.
    EXPECT_EQ(propertyText(magnify, P_WIDTH), "160");
    EXPECT_EQ(propertyText(magnify, P_HEIGHT), "256");
    EXPECT_EQ(propertyText(magnify, P_MAX_WIDTH), "160");
    EXPECT_EQ(propertyText(magnify, P_MAX_HEIGHT), "800");
    EXPECT_EQ(LRmagnifiedarea, (LRRect{0, 34, 20, 32}));
    ASSERT_NE(magnify->getWindow(), nullptr);
    EXPECT_EQ(magnify->getMode(), WM_PALETTE);
    ASSERT_NE(LRmagnifier, nullptr);
    EXPECT_EQ(LRmagnifier->getRect(), (LRRect{0, 0, 160, 256}));
    EXPECT_NE(viewWindow(), nullptr);
    // The command-click painted nothing.
    EXPECT_FALSE(image->getStateBit(IS_EDITED));

    commandClick({10, 50});
    EXPECT_EQ(LRmagnifiedimage, nullptr);
    EXPECT_EQ(propertyText(image, P_MAGNIFY), "false");
    EXPECT_EQ(magnify->getWindow(), nullptr);
    EXPECT_EQ(LRmagnifier, nullptr);
}

TEST_F(MagnifyWindowTest, TheFrameTimerStepsTheStripesAndClosesForOtherTools)
{
    LRtool = T_PENCIL;
    commandClick({10, 50});
    LRimagestate.setMagnifyPhase(7);
    image->stepMagnifiedFrame();
    EXPECT_EQ(LRmagnifyphase, 0);
    EXPECT_EQ(LRmagnifiedimage, image);
    LRtool = T_BUTTON;
    image->stepMagnifiedFrame();
    EXPECT_EQ(LRmagnifiedimage, nullptr);
    EXPECT_EQ(magnifyStack()->getWindow(), nullptr);
}

TEST_F(MagnifyWindowTest, TheAreaStaysInsideTheImage)
{
    LRtool = T_BRUSH;
    struct Case {
        QPoint click;
        LRRect area;
    } cases[] = {
        {{0, 0}, {0, 0, 20, 32}},
        {{19, 99}, {0, 68, 20, 32}},
        {{10, 16}, {0, 0, 20, 32}},
        {{5, 17}, {0, 1, 20, 32}},
    };
    for (const Case &c : cases) {
        commandClick(c.click);
        EXPECT_EQ(LRmagnifiedarea, c.area) << c.click.x() << "," << c.click.y();
        commandClick(c.click);
        EXPECT_EQ(LRmagnifiedimage, nullptr);
    }
}

TEST_F(MagnifyWindowTest, ThePencilInTheViewPaintsTheImagePixelUnderIt)
{
    LRtool = T_PENCIL;
    commandClick({10, 50});
    QWidget *view = viewWindow();
    ASSERT_NE(view, nullptr);
    // View point (17, 9): image pixel (area x + 2, area y + 1).
    drag(view, {{17, 9}});
    EXPECT_EQ(pixel(2, 35), "00FF00");
    EXPECT_EQ(pixel(1, 35), ".");
    EXPECT_EQ(pixel(2, 34), ".");
    EXPECT_EQ(pixel(3, 36), ".");
    EXPECT_TRUE(image->getStateBit(IS_EDITED));
    // The view shows the pixel as an 8 x 8 block.
    platform::Surface &shown = surfaceOf(magnifyStack());
    EXPECT_EQ(shown.getColor(16, 8), 0x00FF00u);
    EXPECT_EQ(shown.getColor(23, 15), 0x00FF00u);
    EXPECT_NE(shown.getColor(24, 15), 0x00FF00u);
    EXPECT_NE(shown.getColor(15, 8), 0x00FF00u);
    // A drag paints a line of image pixels.
    drag(view, {{4, 40}, {44, 40}});
    EXPECT_EQ(pixel(0, 39) + pixel(1, 39) + pixel(5, 39) + pixel(6, 39),
              "00FF0000FF0000FF00.");
    // A command-click in the view closes it with its palette.
    send(view, QEvent::MouseButtonPress, {30, 30}, Qt::ControlModifier);
    send(view, QEvent::MouseButtonRelease, {30, 30}, Qt::ControlModifier);
    EXPECT_EQ(LRmagnifiedimage, nullptr);
    EXPECT_EQ(magnifyStack()->getWindow(), nullptr);
}

TEST_F(MagnifyWindowTest, TheDropperAndThePolygonInTheView)
{
    LRtool = T_PENCIL;
    onImage({{4, 40}});
    commandClick({10, 50});
    QWidget *view = viewWindow();
    ASSERT_NE(view, nullptr);
    // Image pixel (4, 40) is view block (32, 48).
    LRtool = T_DROPPER;
    LRpaintstate.setPenColor(LRColor{0, 0xFFFF, 0xFFFF, 0xFFFF, 7});
    card->setScript("on colorChanged\n  put \"changed\" into $OUT\nend colorChanged\n");
    setenv("OUT", "", 1);
    drag(view, {{36, 52}});
    EXPECT_EQ(LRpencolor.red, 0);
    EXPECT_EQ(LRpencolor.green, 0xFFFF);
    EXPECT_EQ(std::string(getenv("OUT")), "changed");
    // A polygon clicked vertex by vertex in the view, closed on its first.
    LRtool = T_POLYGON;
    LRpaintstate.setPenColor(LRColor{0, 0, 0, 0xFFFF, 7});
    for (QPoint p : {QPoint{8, 8}, QPoint{88, 8}, QPoint{88, 88}, QPoint{8, 8}})
        drag(view, {p});
    EXPECT_FALSE(image->getStateBit(IS_POLYGON));
    // Image pixels (1, 35) to (11, 35) and down to (11, 45).
    EXPECT_EQ(pixel(1, 35), "0000FF");
    EXPECT_EQ(pixel(6, 35), "0000FF");
    EXPECT_EQ(pixel(11, 40), "0000FF");
    EXPECT_EQ(pixel(6, 40), "0000FF");
    EXPECT_EQ(pixel(3, 40), ".");
}

TEST_F(MagnifyWindowTest, DraggingTheFrameMovesTheAreaUpToTheEdges)
{
    LRtool = T_PENCIL;
    commandClick({10, 50});
    ASSERT_EQ(LRmagnifiedarea, (LRRect{0, 34, 20, 32}));
    // Pressed in the frame 4 pixels above the area.
    onImage({{10, 30}, {10, 40}});
    EXPECT_EQ(LRmagnifiedarea, (LRRect{0, 44, 20, 32}));
    EXPECT_FALSE(image->getStateBit(IS_EDITED));
    EXPECT_FALSE(image->getStateBit(IS_DRAGGING_AREA));
    // Past the bottom edge it stops there, and past the top edge at the top.
    onImage({{10, 78}, {10, 150}});
    EXPECT_EQ(LRmagnifiedarea.y, 68);
    onImage({{10, 66}, {10, -25}});
    EXPECT_EQ(LRmagnifiedarea.y, 0);
    // A press inside the area paints instead.
    onImage({{10, 10}});
    EXPECT_EQ(LRmagnifiedarea.y, 0);
    EXPECT_EQ(pixel(10, 10), "00FF00");
}

TEST_F(MagnifyWindowTest, ReferencePicturesOfTheViewAndTheFrame)
{
    image->setRect(LRRect{kLeft, kTop, 60, 60});
    std::string data = imageData(60, 60, [](int x, int y) {
        return uint32_t((x * 4) << 16 | (y * 4) << 8 | ((x / 4 + y / 4) % 2 ? 0xFF : 0x40));
    });
    ASSERT_EQ(image->setPropertyText(P_IMAGE_DATA, LRStringRef(data.data(), uint32_t(data.size()))), ES_NORMAL);
    ASSERT_EQ(setProperty(image, P_MAGNIFY, "true"), "");
    EXPECT_EQ(LRmagnifiedarea, (LRRect{14, 14, 32, 32}));
    QWidget *view = viewWindow();
    ASSERT_NE(view, nullptr);
    LRimagestate.setMagnifyPhase(0);
    image->redraw(LRRect{0, 0, 200, 200}, true);
    EXPECT_EQ(comparePart(surfaceOf(stack), kLeft - 2, kTop - 2, 64, 64, "magnified-frame"), "");
    // The view: 32 x 32 pixels from (14, 14), each 8 x 8.
    EXPECT_EQ(comparePart(surfaceOf(magnifyStack()), 0, 0, 256, 256, "magnified-view"), "");
    // The stripes move one pixel outwards per step.
    LRimagestate.setMagnifyPhase(1);
    image->redraw(LRRect{0, 0, 200, 200}, true);
    platform::Surface &shown = surfaceOf(stack);
    int left = kLeft + 14;
    EXPECT_EQ(shown.getColor(left - 1, kTop + 20), 0xFFFFFFu);
    EXPECT_EQ(shown.getColor(left - 2, kTop + 20), 0x000000u);
    EXPECT_EQ(shown.getColor(left - 3, kTop + 20), 0x000000u);
    EXPECT_EQ(shown.getColor(left - 4, kTop + 20), 0xFFFFFFu);
    ASSERT_EQ(setProperty(image, P_MAGNIFY, "false"), "");
    // The frame is gone with the view: the picture shows there again.
    EXPECT_EQ(shown.getColor(left - 2, kTop + 20), 0x305040u);
}

TEST_F(MagnifyWindowTest, AnImageBecomesTheCursorWithItsHotSpot)
{
    image->setRect(LRRect{kLeft, kTop, 16, 12});
    std::string data = imageData(16, 12, [](int x, int) { return x < 8 ? kRed : 0x0000FFu; });
    ASSERT_EQ(image->setPropertyText(P_IMAGE_DATA, LRStringRef(data.data(), uint32_t(data.size()))), ES_NORMAL);
    ASSERT_EQ(setProperty(image, P_HOTSPOT, "8,5"), "");
    runForOutput("set the cursor to 1001");
    EXPECT_EQ(LRcursor, LR_IMAGE_CURSOR);
    QCursor shown = window->cursor();
    EXPECT_EQ(shown.pixmap().size(), QSize(16, 12));
    EXPECT_EQ(shown.hotSpot(), QPoint(7, 4));
    QImage pixels = shown.pixmap().toImage();
    EXPECT_EQ(pixels.pixel(2, 2) & 0xFFFFFF, kRed);
    EXPECT_EQ(pixels.pixel(12, 2) & 0xFFFFFF, 0x0000FFu);
    // Painted pixels stay while a cursor is made from the image.
    LRtool = T_PENCIL;
    onImage({{3, 3}});
    LRDrawable *painted = image->getImagePixmap();
    ASSERT_TRUE(image->getStateBit(IS_EDITED));
    LRCursor made = image->makeCursor();
    EXPECT_NE(made, nullptr);
    LRdisplay->freeCursor(made);
    EXPECT_EQ(image->getImagePixmap(), painted);
    EXPECT_EQ(pixel(3, 3), "00FF00");
    // The arrow again.
    runForOutput("set the cursor to arrow");
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    runForOutput("try\nset the cursor to 5000\ncatch e\nput e into $OUT\nend try");
    EXPECT_EQ(std::string(getenv("OUT")).substr(0, 3), "451");
}

TEST_F(MagnifyWindowTest, TheBrushTakesTheImageAsTipAndCursor)
{
    image->setRect(LRRect{kLeft, kTop, 16, 16});
    std::string data = imageData(16, 16, [](int, int) { return kRed; });
    ASSERT_EQ(image->setPropertyText(P_IMAGE_DATA, LRStringRef(data.data(), uint32_t(data.size()))), ES_NORMAL);
    ASSERT_EQ(setProperty(image, P_HOTSPOT, "8,8"), "");
    runForOutput("set the brush to 1001");
    const LRToolShape &shape = toolShape(T_BRUSH);
    EXPECT_EQ(shape.width, 16);
    EXPECT_EQ(shape.height, 16);
    EXPECT_EQ(shape.bytesPerRow, 4);
    EXPECT_EQ(shape.hotX, 8);
    EXPECT_EQ(shape.hotY, 8);
    EXPECT_EQ(shape.bits[0], 0xFF);
    EXPECT_EQ(shape.bits[1], 0xFF);
    EXPECT_EQ(shape.bits[2], 0x00);
    // The brush tool shows it as its cursor.
    LRtool = T_BRUSH;
    stack->resetCursor(true);
    EXPECT_EQ(window->cursor().pixmap().size(), QSize(16, 16));
    EXPECT_EQ(window->cursor().hotSpot(), QPoint(7, 7));
    // Reset paint brings the built-in tip and its cursor back.
    runForOutput("reset paint\nput the brush into $OUT");
    EXPECT_EQ(toolShape(T_BRUSH).width, 8);
    stack->resetCursor(true);
    EXPECT_EQ(window->cursor().pixmap().size(), QSize(8, 8));
    EXPECT_EQ(window->cursor().hotSpot(), QPoint(3, 3));
}

} // namespace
