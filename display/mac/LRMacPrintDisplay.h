// The printing display, with its print settings. Printing itself is not
// built yet: the settings are kept and read back.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRTypes.h"

class LRExecContext;

class LRMacPrintDisplay {
public:
    LRMacPrintDisplay();
    virtual ~LRMacPrintDisplay() = default;
    // The print settings, properties printCardBorders to printTextStyle.
    // Setting reports error 438 itself for a value the setting cannot take.
    void getProperty(int which, LRExecContext &ctxt);
    bool setProperty(int which, LRStringRef value);

private:
    static constexpr int kFirst = 78, kCount = 15;
    std::string settings[kCount];
};
