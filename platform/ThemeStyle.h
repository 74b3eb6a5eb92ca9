// The native look of controls: widget parts drawn by Qt's "Fusion" style
// into the engine's 32-bit surfaces, with the geometry and hit testing of
// scroll bars and sliders. Needs the widget application of an interface.
#pragma once

#include <cstdint>

#include "platform/RasterPort.h"

namespace platform {

class Surface;

enum class ThemePart : uint8_t {
    PushButton,
    BevelButton,
    CheckBox,
    RadioButton,
    PopupButton,
    ComboButton,
    EditFrame,
    FocusFrame,
    TabPane,
    Tab,
    ScrollBar,
    ProgressBar,
    Slider,
    GroupBox,
};

struct ThemeState {
    bool disabled = false;
    bool pressed = false;
    bool on = false;        // checked, selected
    bool isDefault = false; // the default push button
    bool hover = false;
    bool focus = false;
    bool firstTab = false, lastTab = false;
};

// A scroll bar, slider or progress bar: its range, value and page, and
// which of its parts is pressed (2 up or left arrow, 3 down or right
// arrow, 4 page up, 5 page down, 6 thumb, 0 none).
struct ThemeTrack {
    int minimum = 0, maximum = 0, value = 0, page = 0;
    bool horizontal = true;
    bool ticks = false;
    int tickInterval = 0;
    int pressedPart = 0;
};

// Whether the style can draw: a widget application exists.
bool themeAvailable();
// The Qt module's own form, which the above calls once the module is
// loaded (platform/QtModule.h).
namespace qt {
bool themeAvailable();
} // namespace qt

// Draws the part over the rectangle of the surface, clipped to clip.
void drawThemePart(Surface &target, const Rect &clip, ThemePart part, const ThemeState &state, const Rect &r,
                   const ThemeTrack *track);

// The thumb (part 6) or the track (part 5) of a scroll bar, slider or
// progress bar; false for other parts.
bool themeTrackRect(ThemePart part, const Rect &r, const ThemeTrack &track, int which, Rect &out);

// The part of a scroll bar or slider under the point: 2 to 6 as above.
int themeTrackHit(ThemePart part, const Rect &r, const ThemeTrack &track, int x, int y);

} // namespace platform
