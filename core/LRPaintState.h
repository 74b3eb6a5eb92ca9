// The paint tools' pen and brush colours and patterns.
#pragma once

#include "core/LRStateList.h"
#include "core/LRColor.h"

struct LRDrawable;

#define LR_PAINT_STATE_LIST(X)                                                                     \
    X(LRColor, LRpencolor, (LRColor{0, 0, 0, 0, 7}))                                               \
    X(LRColor, LRbrushcolor, (LRColor{0xFFFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 7}))                       \
    X(LRDrawable *, LRpenpatternpixmap, nullptr)                                                   \
    X(LRDrawable *, LRbrushpatternpixmap, nullptr)

// A pattern is one of the pattern cache's, or null: the colour counts only
// while it is null. Reset forgets the patterns (the cache owns them).
LR_STATE_STRUCT(LRPaintValues, LR_PAINT_STATE_LIST)

class LRPaintState : public LRStatePart<LRPaintValues> {
public:
    void setColor(bool brush, const LRColor &color)
    {
        (brush ? held.LRbrushcolor : held.LRpencolor) = color;
    }
    void setPenColor(const LRColor &color) { held.LRpencolor = color; }
    void setBrushColor(const LRColor &color) { held.LRbrushcolor = color; }
    // The pattern taken from the cache (null: the colour counts again).
    void setPattern(bool brush, LRDrawable *pattern)
    {
        (brush ? held.LRbrushpatternpixmap : held.LRpenpatternpixmap) = pattern;
    }
};

extern LRPaintState &LRpaintstate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRpaintstate
LR_PAINT_STATE_LIST(LR_STATE_READ_NAME)
#undef LR_STATE_INSTANCE
