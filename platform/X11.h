// What the layer does on X11 itself, where Qt has no call for it: the
// title properties of a window left untitled, X window ids and the lock
// state.
#pragma once

#include <cstdint>
#include <initializer_list>

class QWidget;

namespace platform {

// Whether the windows are on an X server.
bool onX11();
// Empties the window's title properties (Qt would put the program's name
// there when the title is empty).
void clearX11Title(QWidget *window);
// Sets the window's types for the window manager, the one it should take
// first (the _NET_WM_WINDOW_TYPE atoms by their last word: "TOOLBAR",
// "UTILITY", "DIALOG", "NORMAL"), before the window is shown.
void setX11WindowTypes(QWidget *window, std::initializer_list<const char *> types);
// Asks the X server whether Caps Lock is on; false without X.
bool queryX11CapsLock(bool &on);
// Sends what is queued for the X server now.
void flushX11();

} // namespace platform
