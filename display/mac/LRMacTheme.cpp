/*
 * Answers the engine's questions about themed controls by translating them for the platform's
 * theme drawing. A widget type is mapped to a platform part, the state bits to a ThemeState and
 * the six slider values to a ThemeTrack; drawing, part rectangles and hit tests for tracks share
 * that last conversion, so what is drawn and what is clicked agree. Rectangles are converted on
 * the way in and out. The theme itself lives in the global LRtheme, which selectNativeTheme fills
 * only after a successful load and empties again.
 */
#include "display/mac/LRMacTheme.h"

#include <algorithm>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "display/LRDrawable.h"
#include "platform/Raster.h"
#include "platform/ThemeStyle.h"
#include "platform/Window.h"

namespace {

// The combo box's button strip.
constexpr int kComboButtonWidth = 22;
// Two more than the button's width, which leaves a 2 pixel rim at the right: in a box 100 wide the
// button runs from 76 to 98.
constexpr int kComboButtonInset = 24;
// Tracks are drawn on a scale of 0 to this.
constexpr double kTrackScale = 32767;

platform::Rect platformRect(const LRRect &r)
{
    return platform::Rect{r.x, r.y, r.x + int(r.width), r.y + int(r.height)};
}

// An inverted rectangle gets size 0 here; without the bound a negative size would wrap to a huge
// unsigned one.
LRRect engineRect(const platform::Rect &r)
{
    return LRRect{int16_t(r.left), int16_t(r.top), uint16_t(std::max(0, r.right - r.left)),
                  uint16_t(std::max(0, r.bottom - r.top))};
}

// A drawable's own surface comes before that of a platform window. The result is borrowed, and
// null when there is no display, no target or nothing to draw on.
platform::Surface *targetSurface(LRDisplay *display)
{
    LRDrawable *d = display != nullptr ? display->getDrawTarget() : nullptr;
    if (d == nullptr)
        return nullptr;
    if (d->surface != nullptr)
        return d->surface;
    platform::Window *w = platformWindowOf(d);
    return w != nullptr ? &w->surface() : nullptr;
}

// On false the part is left unset, so callers must test the result before they use it. Several
// widget types share one part.
bool partOf(int32_t type, platform::ThemePart &part)
{
    switch (type) {
    case TW_CHECK_BOX: part = platform::ThemePart::CheckBox; break;
    case TW_PUSH_BUTTON: part = platform::ThemePart::PushButton; break;
    case TW_BEVEL_BUTTON:
    case TW_PULLDOWN_FRAME: part = platform::ThemePart::BevelButton; break;
    case TW_RADIO_BUTTON: part = platform::ThemePart::RadioButton; break;
    case TW_POPUP_BUTTON: part = platform::ThemePart::PopupButton; break;
    case TW_COMBO_BOX:
    case TW_COMBO_BOX_BUTTON: part = platform::ThemePart::ComboButton; break;
    case TW_EDIT_TEXT_FRAME:
    case TW_FIELD_FRAME:
    case TW_LIST_FIELD_FRAME: part = platform::ThemePart::EditFrame; break;
    case TW_TAB_PANE: part = platform::ThemePart::TabPane; break;
    case TW_TAB: part = platform::ThemePart::Tab; break;
    case TW_SMALL_SCROLL_BAR:
    case TW_SCROLL_BAR: part = platform::ThemePart::ScrollBar; break;
    case TW_PROGRESS_BAR: part = platform::ThemePart::ProgressBar; break;
    case TW_SLIDER: part = platform::ThemePart::Slider; break;
    case TW_GROUP_BOX_OPAQUE:
    case TW_GROUP_BOX:
    case TW_GROUP_BOX_OPAQUE_INSIDE:
    case TW_SECONDARY_GROUP_BOX: part = platform::ThemePart::GroupBox; break;
    default: return false;
    }
    return true;
}

platform::ThemeState stateOf(const LRThemeDrawInfo &info)
{
    platform::ThemeState s;
    s.disabled = (info.state & TS_DISABLED) != 0;
    s.pressed = (info.state & TS_PRESSED) != 0;
    s.on = (info.state & TS_HILITED) != 0;
    s.isDefault = (info.state & TS_DEFAULT) != 0;
    s.hover = (info.state & TS_MOUSE_OVER) != 0;
    s.focus = (info.state & TS_FOCUSED) != 0;
    s.firstTab = (info.attributes & TA_FIRST_TAB) != 0;
    s.lastTab = (info.attributes & TA_LAST_TAB) != 0;
    return s;
}

// The track of a scroll bar, slider or progress bar from the six values.
bool trackOf(const LRThemeDrawInfo &info, const LRRect &rect, platform::ThemeTrack &t)
{
    if (info.valueKind != TV_SLIDER || info.values == nullptr)
        return false;
    // The values are six doubles in fixed order: start, value, end, thumb, page, line.
    const double *v = static_cast<const double *>(info.values);
    double start = v[0], value = v[1], end = v[2], thumb = v[3], page = v[4], line = v[5];
    bool scrollBar = info.widgetType == TW_SCROLL_BAR || info.widgetType == TW_SMALL_SCROLL_BAR;
    double range = end - start;
    // An empty or reversed range gives factor 0, so the track's maximum, page and value all become
    // 0 and nothing is divided by zero.
    double f = range > 0 ? kTrackScale / range : 0;
    t.minimum = 0;
    // A scroll bar's value stops one thumb short of the end. With a range of 0 to 100, a thumb of
    // 25 and a value of 50, the maximum is 24575, the page 8191 and the value 16383.
    t.maximum = int((scrollBar ? range - thumb : range) * f);
    t.page = scrollBar ? int(thumb * f) : int(page * f);
    t.value = int((value - start) * f);
    t.horizontal = rect.width > rect.height;
    t.pressedPart = (info.state & TS_PRESSED) != 0 ? info.part : 0;
    if (info.widgetType == TW_SLIDER && (info.attributes & TA_SHOW_VALUE) && page != line && range > 0) {
        int marks = int(range / (page - line));
        t.ticks = marks > 0;
        t.tickInterval = marks > 0 ? std::max(1, t.maximum / marks) : 0;
    }
    return true;
}

} // namespace

bool LRMacTheme::load()
{
    return platform::themeAvailable();
}

int LRMacTheme::getMetric(int code) const
{
    switch (code) {
    case 0: return -1; // tab overlap
    case 1: return 11; // tab left margin
    case 2: return 12; // tab right margin
    case 5: return 22;
    default: return 0;
    }
}

void LRMacTheme::getPartRect(const LRThemeDrawInfo &info, int32_t part, const LRRect &rect, LRRect &out)
{
    // Only the working rectangle is special here, and for it the wanted part comes from info.part,
    // not from the part argument.
    if (part != TP_WORKING_RECT) {
        LRTheme::getPartRect(info, part, rect, out);
        return;
    }
    platform::ThemePart p;
    platform::ThemeTrack t;
    switch (info.widgetType) {
    case TW_SCROLL_BAR:
    case TW_SMALL_SCROLL_BAR:
    case TW_PROGRESS_BAR:
    case TW_SLIDER: {
        platform::Rect r;
        // If any of these steps fails, out keeps what the caller put in it.
        if (partOf(info.widgetType, p) && trackOf(info, rect, t) &&
            (info.part == TP_THUMB || info.part == TP_PAGE_DOWN) &&
            platform::themeTrackRect(p, platformRect(rect), t, info.part, r))
            out = engineRect(r);
        return;
    }
    case TW_COMBO_BOX:
        if (info.part == TP_COMBO_TEXT) {
            rectInset(out, rect, 2);
            // The button's strip comes off the right of the inset text area, and a box too narrow
            // for it gets width 0.
            out.width = uint16_t(std::max(0, int(out.width) - kComboButtonWidth));
        } else if (info.part == TP_COMBO_BUTTON) {
            out = LRRect{int16_t(rect.x + int(rect.width) - kComboButtonInset), rect.y, kComboButtonWidth, rect.height};
        }
        return;
    default:
        LRTheme::getPartRect(info, part, rect, out);
        return;
    }
}

bool LRMacTheme::drawWidget(LRDisplay *display, const LRThemeDrawInfo &info, const LRRect &rect)
{
    platform::ThemePart part;
    platform::Surface *surface = targetSurface(display);
    // True tells the caller the widget is dealt with, even when nothing could be drawn.
    if (surface == nullptr || !partOf(info.widgetType, part))
        return true; // nothing to draw (the direction arrow, among others)
    LRRect r = rect;
    // A group box's frame begins below its title.
    if (part == platform::ThemePart::GroupBox && info.valueKind == TV_GROUP_BOX && info.values != nullptr) {
        // For this value kind, values points to the title's rectangle and not to the six slider
        // numbers.
        const LRRect *title = static_cast<const LRRect *>(info.values);
        int top = title->y + int(title->height) + 2;
        int bottom = rect.y + int(rect.height);
        // The top may not pass the bottom, or the unsigned height would wrap. A title at y 10 with
        // height 16 puts the frame's top at 28.
        r.y = int16_t(std::min(top, bottom));
        r.height = uint16_t(bottom - r.y);
    }
    // The tab pane reaches 2 pixels lower and 1 taller.
    if (part == platform::ThemePart::TabPane) {
        r.y = int16_t(r.y + 2);
        r.height = uint16_t(r.height + 1);
    }
    platform::ThemeTrack track;
    bool hasTrack = trackOf(info, rect, track);
    bool isTrack = part == platform::ThemePart::ScrollBar || part == platform::ThemePart::Slider ||
                   part == platform::ThemePart::ProgressBar;
    // These parts can't be drawn without their values, so they are skipped.
    if (isTrack && !hasTrack)
        return true;
    platform::drawThemePart(*surface, platformRect(r), part, stateOf(info), platformRect(r), hasTrack ? &track : nullptr);
    return true;
}

// Scroll bars and sliders with usable values get the part code the platform finds under the point.
// Everything else, progress bars included, answers 1 inside the rectangle and 0 outside.
int32_t LRMacTheme::hitTest(const LRThemeDrawInfo &info, int16_t x, int16_t y, const LRRect &rect)
{
    platform::ThemePart part;
    platform::ThemeTrack track;
    if ((info.widgetType == TW_SCROLL_BAR || info.widgetType == TW_SMALL_SCROLL_BAR || info.widgetType == TW_SLIDER) &&
        partOf(info.widgetType, part) && trackOf(info, rect, track))
        return platform::themeTrackHit(part, platformRect(rect), track, x, y);
    return x >= rect.x && y >= rect.y && x < rect.x + int(rect.width) && y < rect.y + int(rect.height) ? 1 : 0;
}

// Safe to repeat: asking for the theme while one is set keeps it, and letting go twice does
// nothing. The result tells whether a theme is in place afterwards.
bool selectNativeTheme(bool on)
{
    if (!on) {
        if (LRtheme != nullptr) {
            LRtheme->unload();
            delete LRtheme;
            LRtheme = nullptr;
        }
        return false;
    }
    if (LRtheme != nullptr)
        return true;
    LRMacTheme *theme = new LRMacTheme;
    if (!theme->load()) {
        delete theme;
        return false;
    }
    // Published only after load() succeeded, so the rest of the engine doesn't meet a half-made
    // theme. From here LRtheme owns it.
    LRtheme = theme;
    LRlookandfeel = int16_t(theme->getEmulatedLook());
    return true;
}
