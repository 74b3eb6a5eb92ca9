// The images' engine-wide state: the image being painted, the image holding
// the selection and its rectangle, and the magnifier.
#pragma once

#include "core/LRRect.h"
#include "core/LRStateList.h"

class LRImage;
class LRMagnifier;

#define LR_IMAGE_STATE_LIST(X)                                                                     \
    X(LRImage *, LRpaintimage, nullptr)                                                            \
    X(LRImage *, LRselectimage, nullptr)                                                           \
    X(LRRect, LRselectionrect, {})                                                                 \
    X(int, LRselectsavedtool, 0)                                                                   \
    X(LRImage *, LRmagnifiedimage, nullptr)                                                        \
    X(LRMagnifier *, LRmagnifier, nullptr)                                                         \
    X(LRRect, LRmagnifiedarea, {})                                                                 \
    X(uint16_t, LRmagnification, 8)                                                                \
    X(uint8_t, LRmagnifyphase, 0)
// LRpaintimage is the image painted last (its pixmaps hold the newest
// pixels); LRselectimage the image holding the paint selection,
// LRselectionrect the selection in image coordinates, and LRselectsavedtool
// the tool to restore when a selection made by a paste or by select-all ends
// (0 for none). LRmagnifiedimage is the image shown enlarged and LRmagnifier
// the open magnifier control, or none; LRmagnifiedarea the part of the image
// shown, in image coordinates; LRmagnification the size of one image pixel
// in the view (8 at start and after reset paint); LRmagnifyphase the phase
// of the frame's stripes (0-7). Reset forgets the images and the magnifier
// without freeing them.
LR_STATE_STRUCT(LRImageValues, LR_IMAGE_STATE_LIST)

class LRImageState : public LRStatePart<LRImageValues> {
public:
    void setPaintImage(LRImage *image) { held.LRpaintimage = image; }
    // The image going: the paint state lets go of it.
    void forgetImage(const LRImage *image)
    {
        if (held.LRpaintimage == image)
            held.LRpaintimage = nullptr;
        forgetMagnifiedImage(image);
    }

    // A selection begun in the image (null: ended), with the tool to
    // restore when it ends (0: none).
    void setSelectImage(LRImage *image) { held.LRselectimage = image; }
    void setSelectSavedTool(int tool) { held.LRselectsavedtool = tool; }
    void endSelection()
    {
        held.LRselectimage = nullptr;
        held.LRselectsavedtool = 0;
    }
    void setSelectionRect(const LRRect &rect) { held.LRselectionrect = rect; }

    void setMagnifiedImage(LRImage *image) { held.LRmagnifiedimage = image; }
    void forgetMagnifiedImage(const LRImage *image)
    {
        if (held.LRmagnifiedimage == image)
            held.LRmagnifiedimage = nullptr;
    }
    void setMagnifier(LRMagnifier *magnifier) { held.LRmagnifier = magnifier; }
    void forgetMagnifier(const LRMagnifier *magnifier)
    {
        if (held.LRmagnifier == magnifier)
            held.LRmagnifier = nullptr;
    }
    void setMagnifiedArea(const LRRect &area) { held.LRmagnifiedarea = area; }
    void setMagnification(uint16_t factor) { held.LRmagnification = factor; }
    // The frame's stripes moved on one phase (of 0-7), or set to one.
    void stepMagnifyPhase() { held.LRmagnifyphase = uint8_t((held.LRmagnifyphase + 1) & 7); }
    void setMagnifyPhase(uint8_t phase) { held.LRmagnifyphase = phase; }
};

extern LRImageState &LRimagestate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRimagestate
LR_IMAGE_STATE_LIST(LR_STATE_READ_NAME)
#undef LR_STATE_INSTANCE
