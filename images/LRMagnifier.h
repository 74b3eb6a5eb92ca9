// The magnifier control: shows part of one image enlarged, each image
// pixel a block of LRmagnification x LRmagnification pixels, and turns the
// mouse in it into paint actions on the image. It lives in a palette
// stack named "Magnify"; the magnified area is marked on the image by a
// striped frame that moves as the frame timer steps.
#pragma once

#include <cstdint>

#include "controls/LRControl.h"
#include "core/LRRect.h"
#include "images/LRImageState.h"

class LRImage;
class LRMagnifier;
struct LRStream;

// The timer message that steps the frame.
extern const char LRmagnifiermessage[];

class LRMagnifier : public LRControl {
public:
    LRMagnifier() = default;
    // The cursor flag is not copied.
    LRMagnifier(const LRMagnifier &other) : LRControl(other) {}
    ~LRMagnifier() override;

    LRChunkType getType() const override { return CT_MAGNIFIER; }
    const char *getTypeName() const override { return "magnifier"; }
    // The open control becomes LRmagnifier; closing closes the view.
    void open() override;
    void close() override;
    // It never takes the keyboard focus.
    bool focusNext(bool) override { return false; }
    bool focusPrevious(bool) override { return false; }
    // The mouse goes to the magnified image's view entries.
    bool mouseMove(int16_t x, int16_t y) override;
    void loseMouse() override;
    bool mouseDown(uint16_t button) override;
    bool mouseUp(uint16_t button) override;
    bool doubleDown(uint16_t button) override;
    bool doubleUp(uint16_t button) override;
    void draw(LRDisplay *display, const LRRect &dirty) override;
    // Tag 16 and the common record (named property sets after it, when
    // the control has any).
    int save(LRStream *stream) override;
    int load(LRStream *stream, const char *version);
    LRControl *clone(bool attach, int placement) override;

private:
    // Set once the paint cursor was shown after the mouse came in.
    bool cursorSet = false;
};
