// Drag and drop through the window system's protocol (XDND on X11), with
// other programs and between this program's windows. A drag over a window
// asks at once whether a drop there is taken, so the engine answers through
// a handler called from inside the window system's event handling (not
// queued). A drag this program carries out of its windows runs the window
// system's own loop until the drop; the engine's timers are kept running
// meanwhile by an idle callback.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Clipboard.h"

class QImage;
class QMimeData;
class QObject;

namespace platform {

class Window;

enum class DropAction : uint8_t { None, Copy, Move };

enum class DragMessage : uint8_t {
    Enter,  // the drag came into the window
    Within, // it moved inside
    Leave,  // it went out, or was cancelled
    Drop,   // the button was released over the window
};

// Enter and Within: the action a drop there would take now (None: refused).
// Drop: the action the drop took. The point is global, the modifiers are
// ModifierBit.
using DragHandler = DropAction (*)(DragMessage message, Window *window, int x, int y, uint8_t modifiers);
void setDragHandler(DragHandler handler);

// While the handler runs: what the drag over the window offers, and
// whether the drag is this program's own (for Leave: the drag that was
// over the window).
bool dragHas(ClipFormat format);
std::string dragGet(ClipFormat format);
bool dragIsOwn();

// Carries the formats while the mouse button stays down, until it is
// released over a window of this or another program, or Escape cancels.
// idle is called every few milliseconds meanwhile (never inside itself).
// False when no drag starts (no button is down); else done is the action
// the drop took, None when it was refused or cancelled.
// The drag shows a picture of what it carries (dragPicture).
bool runDrag(const ClipSet &formats, void (*idle)(), DropAction &done);
// The picture of the formats: the image made smaller, else the first
// lines of the text or the names of the files; null for nothing to show.
QImage dragPicture(const ClipSet &formats);
bool dragRunning();

// While this program carries its own drag over its own window (before
// the window system takes it), the picture of the formats follows the
// pointer where the window system's drag shows it, drawn over the
// window's content: shown beside the global point, moved with the
// pointer, hidden.
void showDragPicture(Window *window, const ClipSet &formats, int x, int y);
void moveDragPicture(int x, int y);
void hideDragPicture();
// A window goes (Window.cpp): a picture over it goes with it.
void forgetDragPictureOver(Window *window);
// The offset from the pointer to the picture's top left corner.
int dragPictureOffset();

// The windows' widgets hand their drag events here (Window.cpp); a null
// offer for Leave.
DropAction deliverDrag(DragMessage message, Window *window, const QMimeData *offer,
                       const QObject *source, int x, int y, uint8_t modifiers);

} // namespace platform
