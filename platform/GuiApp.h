// The Qt application object that fonts, screens and windows need. Without
// one, the first caller makes it on the offscreen plugin; nothing is made
// until something asks.
#pragma once

namespace platform {

// True when a GUI application exists (made here on first need).
bool ensureGuiApplication();
// Makes the widget application of an interface on the window system the
// environment names (QT_QPA_PLATFORM, else Wayland or X11, else the
// offscreen plugin). False when a GUI application without widgets exists
// already.
bool startWidgetApplication();
// True when a GUI application exists already; none is made.
bool hasGuiApplication();
// True when a GUI application runs on a real window system (not the
// offscreen plugin), so its screens and pointer are real.
bool hasWindowSystem();

// The Qt modules' own forms of the four above, which they call once the
// module is loaded (platform/QtModule.h); the widget application is the
// Qt module's, the rest the GUI module's.
namespace qt {
bool ensureGuiApplication();
bool startWidgetApplication();
bool hasGuiApplication();
bool hasWindowSystem();
// Keeps Qt's debug and warning chatter off standard error.
void quietQtMessages();
} // namespace qt

} // namespace platform
