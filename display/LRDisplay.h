// The display: one polymorphic object behind LRdisplay. This plain class
// serves when there is no user interface. Only what start-up and the main
// loop call is here so far.
#pragma once

#include <cstdint>

#include "core/LRTypes.h"

struct LRDrawable;

// A colour as the display sees it: the pixel, 16-bit components and which
// components are set (7 all, 0 an unset colour).
struct LRColor {
    uint32_t pixel = 0;
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    uint8_t flags = 0;
};

class LRDisplay {
public:
    LRDisplay() = default;
    virtual ~LRDisplay() = default;

    // Opens the screen display; the plain display has nothing to open.
    virtual bool open() { return true; }
    virtual void close(bool force) { (void)force; }
    // Runs the event loop for at most the given seconds. Answers true when
    // the user asked to abort the running script.
    virtual bool wait(double seconds, bool dispatch, bool anyEvent);
    virtual void handleUpdates() {}
    // "loading", "ready", "done": no visible effect.
    virtual void setStatus(const char *status) { (void)status; }
    virtual bool setDrawTarget(LRDrawable *target, int depth)
    {
        (void)target;
        (void)depth;
        return true;
    }
    virtual void removeBackdrop() {}
    virtual void updateMenubar(bool force) { (void)force; }
    virtual uint8_t queryModifiers() { return 0; }
    // Whether the running script is to stop at once: the interrupt flag.
    virtual bool checkAbortKey();
    // Turns counted user signals into "signal" messages.
    virtual void deliverSignals();

    // Colour text: "r,g,b" (each 0-255), a palette number 1-256, a colour
    // name (any case, blanks ignored) or "#" with 1 to 4 hexadecimal digits
    // per component. The name receives (new[]) a copy of a name or "#"
    // text; whatever it held is freed first. The numeric forms leave the
    // pixel and flags to the caller.
    static bool parseColor(LRStringRef text, LRColor &color, char *&name);
    // The name and "#" forms alone.
    static bool parseColorName(LRStringRef text, LRColor &color);

    // The number of queued pending messages (none pending when 0).
    uint16_t getPendingCount() const { return npending; }

protected:
    uint16_t npending = 0;
};
