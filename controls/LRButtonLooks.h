// Small helpers the button's drawing and event code share: the look in
// force, the theme's widgets, rectangles from signed sizes, solid colours,
// polylines and polygons given as coordinate pairs, and the label font.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "display/LRTheme.h"
#include "fields/LRTextFont.h"
#include "objects/LRObject.h"

namespace buttonlooks {

inline bool motifLook()
{
    return LRlookandfeel == LF_MOTIF;
}

inline bool windows95Look()
{
    return LRlookandfeel == LF_WINDOWS_95;
}

inline bool macintoshLook()
{
    return LRlookandfeel == LF_MACINTOSH;
}

inline bool themeSupports(int32_t widget)
{
    return LRtheme != nullptr && LRtheme->isWidgetSupported(widget);
}

inline bool nativeTheme()
{
    return LRtheme != nullptr && LRtheme->getLookAndFeel() == LF_NATIVE_THEME;
}

// Negative sizes become 0.
inline LRRect makeRect(int x, int y, int w, int h)
{
    return LRRect{int16_t(x), int16_t(y), uint16_t(std::max(0, w)), uint16_t(std::max(0, h))};
}

inline void useColor(LRDisplay *display, const LRColor &color)
{
    display->setForeground(color);
    display->setFillStyle(FS_SOLID, nullptr, 0, 0);
}

inline std::vector<LRPoint> pointsOf(std::initializer_list<int> xy)
{
    std::vector<LRPoint> points;
    for (auto i = xy.begin(); i != xy.end() && i + 1 != xy.end(); i += 2)
        points.push_back({int16_t(*i), int16_t(*(i + 1))});
    return points;
}

inline void drawPoints(LRDisplay *display, std::initializer_list<int> xy)
{
    std::vector<LRPoint> points = pointsOf(xy);
    display->drawLines(points.data(), uint16_t(points.size()));
}

inline void fillPoints(LRDisplay *display, std::initializer_list<int> xy)
{
    std::vector<LRPoint> points = pointsOf(xy);
    display->fillPolygon(points.data(), uint16_t(points.size()));
}

// The object's effective font and its metrics record.
struct LRLabelFont {
    std::string name;
    uint16_t height = 0, size = 0, style = 0;
    LRFontMetrics *metrics = nullptr;
    explicit LRLabelFont(LRObject *object)
    {
        object->getFontAttributes(name, height, size, style);
        metrics = findTextFont(name, size, style);
    }
};

} // namespace buttonlooks
