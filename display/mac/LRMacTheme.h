// The Appearance Manager theme. It does not load until native drawing
// exists, so controls draw their own Macintosh look.
#pragma once

#include "display/LRTheme.h"

class LRMacTheme : public LRTheme {
public:
    bool load() override { return false; }
    int getLookAndFeel() const override { return 7; }
    int getEmulatedLook() const override { return 4; }
    const char *getName() const override { return "Appearance Manager"; }
};
