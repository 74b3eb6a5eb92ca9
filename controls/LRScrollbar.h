// The scrollbar control: a value inside a numeric range shown as a scroll
// bar (arrows, trough and thumb), a slider ("scale") or a progress bar. The
// user moves the value with the mouse and the keys; every change is told to
// the scripts with one of the seven scrollbar messages. Fields and groups
// embed scrollbars and drive them through the value interface and the
// geometry below (getBarRect, getThumbRect, draw), without script messages.
// Its record is tag 15.
#pragma once

#include <cstdint>
#include <string>

#include "controls/LRControl.h"
#include "controls/LRControlState.h"

struct LRStream;

// Stored flag bits of scrollbars.
enum : uint32_t {
    SBF_HORIZONTAL = 0x7,     // set: horizontal; recomputed at every draw
    SBF_HAS_VALUES = 0x4000,  // the four values are in the record
    SBF_SCALE = 0x8000,       // style "scale"
    SBF_HAS_RANGE = 0x10000,  // a range or number format of its own is in the record
    SBF_SHOW_VALUE = 0x20000, // kept only for the scale style
    SBF_PROGRESS = 0x40000,   // style "progress"
};

// Run-time state bit: the thumb is being dragged.
enum : uint32_t { SBS_DRAGGING = 0x2000 };

// The parts of a scrollbar the mouse can track.
enum LRScrollbarPart : uint16_t {
    SBP_THUMB = 0,
    SBP_BEGINNING = 1,
    SBP_END = 2,
    SBP_LINE_DEC = 3,
    SBP_LINE_INC = 4,
    SBP_PAGE_DEC = 5,
    SBP_PAGE_INC = 6,
};

// The part being tracked is LRscrollbarpart of the control state, which
// starts at the thumb.
static_assert(SBP_THUMB == 0);

// The built-in colours of the Macintosh scrollbar drawing.
extern const LRColor LRscrollbarcolors[7];
// The values a scrollbar hands to the theme: start, value, end, thumb
// size, page and line increments.
extern double LRscrollbarthemevalues[6];

class LRScrollbar : public LRControl {
public:
    LRScrollbar();
    LRScrollbar(const LRScrollbar &other);
    ~LRScrollbar() override = default;

    // Properties (LRScrollbar.cpp), drawing (LRScrollbarDraw.cpp) and the
    // record, tag 15.
    LR_CONTROL_KIND(CT_SCROLLBAR, "scrollbar")

    // Events (LRScrollbarEvents.cpp).
    void open() override;
    bool keyDown(LRStringRef text, uint32_t keyCode) override;
    bool mouseMove(int16_t x, int16_t y) override;
    void loseMouse() override;
    bool mouseDown(uint16_t button) override;
    bool mouseUp(uint16_t button) override;
    bool doubleDown(uint16_t button) override;
    bool doubleUp(uint16_t button) override;
    void timer(LRStringRef message, LRParameter *params) override;
    void setRect(const LRRect &newRect) override;
    void getThemeDrawInfo(LRThemeDrawInfo &info) override;

    // The value interface of embedding fields and groups.
    void getValue(double &out) const { out = value; }
    // Stores value, thumbSize = pageInc = size, lineInc and endValue
    // without redrawing or messages.
    void setValues(double newValue, double size, double newLineInc, double newEndValue);
    // Moves the thumb without a message, redrawing what changed.
    void setValue(double newValue);
    // Grows or shrinks the bar across its length to the owner's border.
    void matchBorderWidth(uint8_t width);
    void clearRange();
    void updateDisabled();
    // Clamps the target into the range, stores it, redraws and sends the
    // message: the one road by which the user and scripts move the thumb.
    void update(double target, const char *message);

    // Geometry (LRScrollbarDraw.cpp): what is drawn is what is hit.
    void computeBarLength();
    LRRect getBarRect() const;
    LRRect getThumbRect(double at) const;
    int getWidgetType() const;
    void redrawArrow(uint16_t part);

    double getThumbSize() const { return thumbSize; }
    double getLineInc() const { return lineInc; }
    double getPageInc() const { return pageInc; }
    double getStartValue() const { return startValue; }
    double getEndValue() const { return endValue; }
    uint16_t getBarLength() const { return barLength; }
    bool isHorizontal() const { return rect.height < rect.width; }
    bool isScale() const { return (flags & SBF_SCALE) != 0; }
    bool isProgress() const { return (flags & SBF_PROGRESS) != 0; }
    bool showsValue() const { return (flags & SBF_SHOW_VALUE) != 0; }

private:
    // The value as text in the scrollbar's own number format.
    std::string formatValue(double v) const;
    // Sends the message with the value; "scrollbarDrag" follows a message
    // that was not handled or was passed.
    void sendValueMessage(const char *message);
    // One auto-repeat step of the part being tracked.
    void stepPart();
    // The drag divisor along the bar (the usable track length).
    int dragDivisor(double &range) const;
    bool isEmbedded() const;
    bool themeDraws() const;
    // Drawing helpers.
    void drawThumb(LRDisplay *display, const LRRect &thumb, bool plain);
    void drawBarBorder(LRDisplay *display, const LRRect &bar);
    void drawValue(LRDisplay *display, const LRRect &thumb);
    void drawProgressBlocks(LRDisplay *display, const LRRect &fill, int endX);
    void drawMacProgress(LRDisplay *display, const LRRect &fill, int endX);
    void drawMacSlider(LRDisplay *display, const LRRect &inner, const LRRect &thumb);
    void drawWindowsSlider(LRDisplay *display, const LRRect &inner, const LRRect &thumb);
    void drawTicks(LRDisplay *display, const LRRect &thumb);
    void drawMacThumb(LRDisplay *display, const LRRect &thumb);

    double value = 0;
    double thumbSize = 8192;
    double lineInc = 512;
    double pageInc = 8192;
    double startValue = 0;
    double endValue = 65535;
    std::string startText; // empty: none
    std::string endText;
    uint16_t barLength = 20;
    uint16_t formatWidth = 0;
    uint16_t formatMaxDecimals = 0;
    uint16_t formatMinDecimals = 0;
};
