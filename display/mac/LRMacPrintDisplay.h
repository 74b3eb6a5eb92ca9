// The printing display, with default print settings. Printing itself is
// not built yet.
#pragma once

class LRMacPrintDisplay {
public:
    LRMacPrintDisplay() = default;
    virtual ~LRMacPrintDisplay() = default;
};
