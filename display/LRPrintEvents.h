// The engine as printing sees it: the window a print dialog hangs from and
// the name a print job takes come from the engine through this interface,
// so the printing display needs no stack. The stacks implement it
// (stacks/LRStackPrint.cpp) and the engine installs it as LRprintevents
// while it runs; without it the dialog hangs from no window and the job
// is untitled.
#pragma once

#include <string>

struct LRDrawable;

class LRPrintEvents {
public:
    // The default stack's window, or null.
    virtual LRDrawable *printDialogWindow() = 0;
    // The default stack's title, else its name (native text); empty
    // without a default stack.
    virtual std::string printJobTitle() = 0;

protected:
    ~LRPrintEvents() = default;
};

// The engine's side of printing, or null while there is none.
extern LRPrintEvents *LRprintevents;
