// What the engine holds on its clipboard or in its drag, as the display
// offers it to other programs and forgets it when another program takes
// the clipboard. The clipboard data above (objects/LRClipboardData.h) is it.
#pragma once

#include <string>

// The formats of clipboard and drag data.
enum LRTransferFormat : int {
    TF_NONE = 0,
    TF_HTML = 1,
    TF_IMAGE = 2,
    TF_OBJECTS = 3,
    TF_TEXT = 4,
    TF_RTF = 5,
    TF_UNICODE = 6,
    TF_STYLED = 7,
    TF_FILES = 8,
};

class LRHeldTransfer {
public:
    // What is held (an LRTransferFormat); with nothing held, the best the
    // system offers.
    virtual int getType() = 0;
    virtual bool isEmpty() const = 0;
    // The held text or bytes in the format; false when they cannot be had.
    virtual bool getText(std::string &out, int format) const = 0;
    virtual bool getData(std::string &out, int format) const = 0;
    // Lets the held objects and data go.
    virtual void clearItems() = 0;

protected:
    ~LRHeldTransfer() = default;
};

// The engine's clipboard (source 1) or drag data (source 2); nullptr when
// there is none.
LRHeldTransfer *heldTransfer(int source);
