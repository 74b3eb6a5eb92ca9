// The Qt application object that fonts, screens and windows need. Without
// one, the first caller makes it on the offscreen plugin; nothing is made
// until something asks.
#pragma once

namespace platform {

// True when a GUI application exists (made here on first need).
bool ensureGuiApplication();
// True when a GUI application exists already; none is made.
bool hasGuiApplication();
// True when a GUI application runs on a real window system (not the
// offscreen plugin), so its screens and pointer are real.
bool hasWindowSystem();

} // namespace platform
