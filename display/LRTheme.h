// The native-look theme: which widgets it can draw, their metrics and part
// rectangles, drawing and hit-testing them. The base class supports no
// widget, so controls draw their own looks; a control describes itself in
// an LRThemeDrawInfo record.
#pragma once

#include <cstdint>

#include "core/LRRect.h"

class LRControl;
class LRDisplay;

// Widget types of the draw-info record.
enum LRThemeWidget : int32_t {
    TW_DIRECTION_ARROW = 1, // scrollbar and menu arrows
    TW_CHECK_BOX = 2,
    TW_PUSH_BUTTON = 3,
    TW_BEVEL_BUTTON = 4,
    TW_RADIO_BUTTON = 5,
    TW_POPUP_BUTTON = 6,
    TW_COMBO_BOX = 7,
    TW_COMBO_BOX_BUTTON = 8,
    TW_EDIT_TEXT_FRAME = 9,
    TW_FOCUS_BORDER = 10,
    TW_PULLDOWN_FRAME = 11,
    TW_TAB_PANE = 12,
    TW_TAB = 13,
    TW_FIELD_FRAME = 15,
    TW_SMALL_SCROLL_BAR = 17,
    TW_SCROLL_BAR = 22,
    TW_LIST_FIELD_FRAME = 38,
    TW_PROGRESS_BAR = 42,
    TW_SLIDER = 47,
    TW_GROUP_BOX_OPAQUE = 54,
    TW_GROUP_BOX = 55,
    TW_GROUP_BOX_OPAQUE_INSIDE = 56,
    TW_SECONDARY_GROUP_BOX = 57,
};

// State bits.
enum : uint32_t {
    TS_DISABLED = 0x1,
    TS_PRESSED = 0x2,
    TS_HILITED = 0x4,
    TS_DEFAULT = 0x8,
    TS_MOUSE_OVER = 0x10,
    TS_FOCUSED = 0x20,
    TS_LIST_BEHAVIOR = 0x40,
};

// Attribute bits.
enum : uint32_t {
    TA_SHOW_VALUE = 0x2000,
    TA_VERTICAL = 0x4000,
    TA_FIRST_TAB = 0x200000,
    TA_LAST_TAB = 0x400000,
};

// Parts: pressed parts of scroll bars and sliders, the parts of a combo
// box, and the working rectangle of getPartRect.
enum : int32_t {
    TP_NONE = 0,
    TP_ARROW_UP = 2,
    TP_ARROW_DOWN = 3,
    TP_PAGE_UP = 4,
    TP_PAGE_DOWN = 5,
    TP_THUMB = 6,
    TP_COMBO_BUTTON = 7,
    TP_COMBO_TEXT = 8,
    TP_WORKING_RECT = 10,
};

// What the values pointer designates.
enum : int32_t {
    TV_NONE = 0,
    TV_SLIDER = 1,    // six doubles: start, value, end, thumb size, page and line increments
    TV_TAB = 2,       // two int32: offset and width of the selected tab
    TV_OBJECT = 3,    // the object whose own border makes the focus border
    TV_GROUP_BOX = 4, // the title rectangle of a group box
};

struct LRThemeDrawInfo {
    int32_t widgetType = 0;
    uint32_t state = 0;
    uint32_t attributes = 0;
    int32_t part = 0;
    int32_t valueKind = TV_NONE;
    void *values = nullptr;
    LRControl *control = nullptr;
};

class LRTheme {
public:
    virtual ~LRTheme() = default;
    // Whether the theme can be used; an unusable one is deleted at once.
    virtual bool load() { return true; }
    virtual int getLookAndFeel() const { return 0; }
    // The look-and-feel the engine takes while the theme is loaded.
    virtual int getEmulatedLook() const { return 0; }
    virtual const char *getName() const { return nullptr; }
    // Tab placement (0-4) and other sizes by code.
    virtual int getMetric(int) const { return 0; }
    virtual bool isWidgetSupported(int32_t) const { return false; }
    virtual int reserved() const { return 0; }
    // The rectangle of a part of the widget that fills the given one; the
    // base answers the given rectangle, or for the working rectangle a
    // size of 0 at the position out already holds.
    virtual void getPartRect(const LRThemeDrawInfo &info, int32_t part, const LRRect &rect,
                             LRRect &out);
    // Whether the widget was drawn.
    virtual bool drawWidget(LRDisplay *, const LRThemeDrawInfo &, const LRRect &) { return false; }
    // The part under the point, or 0.
    virtual int32_t hitTest(const LRThemeDrawInfo &, int16_t, int16_t, const LRRect &) { return 0; }
    // 0: hover feedback on scrollbars; 2: tabs switch on release; 3: the
    // tab pane is drawn before the first tab; 4: tabs of fixed height.
    virtual bool getThemeFlag(int) const { return false; }
    // Frames the rectangle width times, each 1 pixel inside the one before.
    virtual void drawFocusBorder(LRDisplay *display, const LRThemeDrawInfo &info, const LRRect &rect,
                                 uint16_t width);
    // The colour text of a menu element (0 text, 1 hilite, 2 background, 3
    // border), or null to keep the engine's.
    virtual const char *getMenuColor(char *, int) { return nullptr; }
    virtual void unload() {}
};
