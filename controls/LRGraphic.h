// The graphic control: a vector shape (rectangle, rounded rectangle,
// polygon, freehand curve, oval or arc, regular polygon, polyline) with a
// line size, dashes, arrow heads, markers at the vertices, a fill and a
// label. Its rectangle follows its points and its points follow its
// rectangle; the user draws new shapes point by point. Its record is tag 18.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/LRControl.h"
#include "controls/LRControlState.h"

struct LRStream;

// Styles (the low three bits of the stored flags).
enum LRGraphicStyle : uint8_t {
    GS_RECTANGLE = 0,
    GS_ROUNDRECT = 1,
    GS_POLYGON = 2,
    GS_CURVE = 3,
    GS_OVAL = 4,
    GS_REGULAR = 5,
    GS_LINE = 6,
};

// Stored flag bits of graphics.
enum : uint32_t {
    GRF_STYLE = 0x7,
    GRF_ROUND_ENDS = 0x4000,
    GRF_MARKER_DRAWN = 0x20000,
    GRF_MARKER_FILLED = 0x40000,
    GRF_DONT_RESIZE = 0x80000,
    GRF_HAS_DASHES = 0x100000,
    GRF_START_ARROW = 0x200000,
    GRF_END_ARROW = 0x400000,
    GRF_SHOW_NAME = 0x800000,
    GRF_HAS_LABEL = 0x2000000,
};

// Run-time state bit: points are being drawn with the mouse.
enum : uint32_t { GST_DRAWING_POINTS = 0x2000 };


// The smallest and largest x and y of the points, separators skipped
// (starting from 32767 and -32768).
void getPointsBounds(const LRPoint *points, size_t count, int &minX, int &minY, int &maxX,
                     int &maxY);

class LRGraphic : public LRControl {
public:
    LRGraphic();
    LRGraphic(const LRGraphic &other);
    ~LRGraphic() override = default;

    // Properties (LRGraphic.cpp), drawing (LRGraphicDraw.cpp) and the
    // record, tag 18.
    LR_CONTROL_KIND(CT_GRAPHIC, "graphic")

    // Editing (LRGraphicEdit.cpp).
    bool mouseMove(int16_t x, int16_t y) override;
    bool mouseDown(uint16_t button) override;
    bool mouseUp(uint16_t button) override;
    bool doubleDown(uint16_t button) override;
    bool doubleUp(uint16_t button) override;
    void setRect(const LRRect &newRect) override;
    bool intersectsRect(const LRRect &area) override;
    void flipHorizontally() override;
    void flipVertically() override;

    // The rectangle from the points (polygon, curve and line, unless
    // dontResize).
    void computeRect();
    // The control's rectangle around a box of points, and back.
    LRRect growRect(const LRRect &box) const;
    LRRect shrinkRect(const LRRect &area) const;
    void clearVertexCache() { vertices.clear(); }
    // Appends the first point to a polygon that is not closed.
    void closePolygon(std::vector<LRPoint> &list);
    // The label, else the name.
    const std::string &getEffectiveLabel() const { return label.empty() ? name : label; }

    uint8_t getStyle() const { return uint8_t(flags & GRF_STYLE); }
    const std::vector<LRPoint> &getPoints() const { return points; }
    uint16_t getLineSize() const { return lineSize; }

private:
    template <class> friend struct LRPropertyCode;
    void setStyle(LRStringRef text);
    bool setDashes(LRStringRef text);
    // The arrow extent of the line size and arrow size.
    int arrowExtent() const;
    // The rectangle the shape is drawn in: inside the focus outset, the
    // border and half the line.
    LRRect workRect() const;
    void computeVertices(const LRRect &area);
    void drawPolylines(LRDisplay *display, const std::vector<LRPoint> &list, size_t minimum);
    void fillPolygons(LRDisplay *display, const std::vector<LRPoint> &list);
    void drawArrowHead(LRDisplay *display, LRPoint from, LRPoint to);
    void drawTextLine(LRDisplay *display, int x, int y, LRStringRef text, struct LRFontMetrics *font,
                      uint16_t style);
    void drawLabel(LRDisplay *display, const LRRect &area);
    // Starts drawing points for a polygon, curve or line just created.
    void startPoints();

    std::vector<int8_t> dashes;
    std::vector<LRPoint> vertices;
    std::vector<LRPoint> points;
    std::vector<LRPoint> markerPoints;
    std::vector<LRPoint> resizeBase;
    std::string label;
    int32_t baseWidth = 0;
    int32_t baseHeight = 0;
    bool hasResizeBase = false;
    uint16_t lineSize = 1;
    int16_t angle = 0;
    int16_t startAngle = 0;
    int16_t arcAngle = 360;
    uint16_t roundRadius = 15;
    uint16_t arrowSize = 3;
    uint16_t polySides = 4;
    uint16_t markerLineSize = 1;
};
