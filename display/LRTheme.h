// The native look object.
#pragma once

class LRTheme {
public:
    virtual ~LRTheme() = default;
    // Whether the theme is present and usable.
    virtual bool load() = 0;
    virtual void unload() {}
    virtual int getLookAndFeel() const = 0;
    virtual int getEmulatedLook() const { return 4; }
    virtual const char *getName() const = 0;
};
