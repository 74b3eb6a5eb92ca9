// An area of the screen that the user drags out with the pointer, over a
// still picture of the screen, as a snapshot takes it.
#pragma once

#include "platform/RasterPort.h"

namespace platform {

class Surface;

// Shows the still picture over the whole screen with the cross pointer,
// waits for a press (or a key, which counts as a click at the pointer)
// and follows the pointer until the release. The area, in global
// coordinates, goes into area. Answers the picture of the area when it is
// wider and taller than 3 pixels (the caller owns it); otherwise null, the
// area being the point clicked. Null, with an empty area, without a
// screen picture.
Surface *dragOutScreenArea(Rect &area);

} // namespace platform
