// The border and shadow painters that every class shares: the drop
// shadow, the plain border of nested outlines and the bevelled border.
#include <algorithm>
#include <vector>

#include "core/LRGlobals.h"
#include "core/LRRect.h"
#include "display/LRDisplay.h"
#include "objects/LRObject.h"

namespace {

// The display's own black or grey, solid.
void useDisplayColor(LRDisplay *display, const LRColor &color)
{
    display->setForeground(color);
    display->setFillStyle(FS_SOLID, nullptr, 0, 0);
}

// What one polyline of the four-colour bevel is drawn in.
enum BevelInk : uint8_t {
    INK_TOP,
    INK_BOTTOM,
    INK_BACK,        // the object's background
    INK_OWNER_BACK,  // the object's background, its owner's for a field
    INK_BLACK,
    INK_GRAY_OR_BACK, // the display's grey when opaque, else the background
};

// By style (1, 2, 3, any other) the inks of the outer top-left, inner
// top-left, inner bottom-right and outer bottom-right polylines.
constexpr BevelInk kBevelInks[4][4] = {
    {INK_GRAY_OR_BACK, INK_TOP, INK_BOTTOM, INK_BLACK},
    {INK_BOTTOM, INK_BLACK, INK_OWNER_BACK, INK_TOP},
    {INK_BLACK, INK_BOTTOM, INK_OWNER_BACK, INK_TOP},
    {INK_TOP, INK_BACK, INK_BOTTOM, INK_BLACK},
};

bool lowered(int style)
{
    return style == 2 || style == 3;
}

} // namespace

void LRObject::drawShadow(LRDisplay *display, const LRRect &area, int16_t offset) const
{
    setForeground(display, SLOT_SHADOW, false, false);
    int x = area.x, y = area.y, w = area.width, h = area.height;
    auto fill = [display](int fx, int fy, int fw, int fh) {
        if (fw > 0 && fh > 0)
            display->fillRect(LRRect{int16_t(fx), int16_t(fy), uint16_t(fw), uint16_t(fh)});
    };
    if (offset >= 0) {
        int n = offset;
        fill(x + n, y + h - n, w - n, n);
        fill(x + w - n, y + n, n, h - n);
    } else {
        int m = -offset;
        fill(x, y, w - m, m);
        fill(x, y + m, m, h - 2 * m);
    }
}

void LRObject::drawBorder(LRDisplay *display, const LRRect &area, uint16_t width) const
{
    setForeground(display, SLOT_BORDER, false, false);
    LRRect frame = area;
    for (uint16_t i = 0; i < width && frame.width > 0 && frame.height > 0; i++) {
        display->drawRect(frame);
        rectInset(frame, frame, 1);
    }
}

void LRObject::draw3DBorder(LRDisplay *display, const LRRect &area, int style, uint16_t width) const
{
    uint16_t rings = std::min<uint16_t>(width, area.height / 2);
    if (rings == 0)
        return;
    int x = area.x, y = area.y, r = area.x + area.width - 1, b = area.y + area.height - 1;
    bool macOrWindows = LRlookandfeel == LF_MACINTOSH || LRlookandfeel == LF_WINDOWS_95 ||
                        LRlookandfeel == LF_WINDOWS_CLASSIC;
    if (macOrWindows && rings == 2) {
        const BevelInk *inks = kBevelInks[style >= 1 && style <= 3 ? style - 1 : 3];
        const LRPoint lines[4][3] = {
            {{int16_t(x), int16_t(b - 1)}, {int16_t(x), int16_t(y)}, {int16_t(r - 1), int16_t(y)}},
            {{int16_t(x + 1), int16_t(b - 2)}, {int16_t(x + 1), int16_t(y + 1)},
             {int16_t(r - 2), int16_t(y + 1)}},
            {{int16_t(x + 1), int16_t(b - 1)}, {int16_t(r - 1), int16_t(b - 1)},
             {int16_t(r - 1), int16_t(y + 1)}},
            {{int16_t(x), int16_t(b)}, {int16_t(r), int16_t(b)}, {int16_t(r), int16_t(y)}},
        };
        const LRObject *backOwner = getType() == CT_FIELD && owner != nullptr ? owner : this;
        for (int i = 0; i < 4; i++) {
            switch (inks[i]) {
            case INK_TOP: setForeground(display, SLOT_TOP, false, false); break;
            case INK_BOTTOM: setForeground(display, SLOT_BOTTOM, false, false); break;
            case INK_BACK: setForeground(display, SLOT_BACK, false, false); break;
            case INK_OWNER_BACK:
                // Under the Macintosh look a lowered style-2 bevel keeps
                // the black of its inner top-left edge.
                if (style == 2 && (LRlookandfeel == LF_MACINTOSH ||
                                   LRlookandfeel == LF_WINDOWS_CLASSIC))
                    break;
                backOwner->setForeground(display, SLOT_BACK, false, false);
                break;
            case INK_BLACK: useDisplayColor(display, *display->getBlack()); break;
            case INK_GRAY_OR_BACK:
                if (getFlag(F_OPAQUE))
                    useDisplayColor(display, *display->getGray());
                else
                    setForeground(display, SLOT_BACK, false, false);
                break;
            }
            display->drawLines(lines[i], 3);
        }
        return;
    }
    if (!macOrWindows && LRlookandfeel != LF_MOTIF)
        return;
    // Rings from the outside in: two segments for each corner. Two rings
    // fit the fixed storage; wider borders take heap arrays.
    LRRect fixedTopLeft[4], fixedBottomRight[4];
    std::vector<LRRect> heapTopLeft, heapBottomRight;
    LRRect *topLeft = fixedTopLeft, *bottomRight = fixedBottomRight;
    if (rings > 2) {
        heapTopLeft.resize(size_t(rings) * 2);
        heapBottomRight.resize(size_t(rings) * 2);
        topLeft = heapTopLeft.data();
        bottomRight = heapBottomRight.data();
    }
    auto segment = [](int x1, int y1, int x2, int y2) {
        return LRRect{int16_t(x1), int16_t(y1), uint16_t(int16_t(x2)), uint16_t(int16_t(y2))};
    };
    for (uint16_t i = 0; i < rings; i++) {
        topLeft[2 * i] = segment(x, b, x, y);
        topLeft[2 * i + 1] = segment(x, y, r, y);
        bottomRight[2 * i] = segment(x + 1, b, r, b);
        bottomRight[2 * i + 1] = segment(r, b, r, y + 1);
        x++;
        y++;
        r--;
        b--;
    }
    bool swap = lowered(style);
    setForeground(display, SLOT_BOTTOM, swap, false);
    display->drawSegments(bottomRight, uint16_t(rings * 2));
    setForeground(display, SLOT_TOP, swap, false);
    display->drawSegments(topLeft, uint16_t(rings * 2));
}
