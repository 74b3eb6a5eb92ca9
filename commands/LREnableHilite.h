// The commands that change the state of buttons, menus and menu items:
// enable and disable set the disabled property, hilite and unhilite the
// hilite of an object, or the markup of a menu item (a line of a button).
// The four share one parse and one exec; each says which property and
// which value.
#pragma once

#include "script/LRStatement.h"

class LRChunk;

class LRChangeItemState : public LRStatement {
public:
    ~LRChangeItemState() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

protected:
    LRChangeItemState(int which, bool value) : which(which), value(value) {}

private:
    // Only the first chunk is acted on.
    LRChunk *chunks = nullptr;
    int which;
    bool value;
};

class LREnable : public LRChangeItemState {
public:
    LREnable();
};

class LRDisable : public LRChangeItemState {
public:
    LRDisable();
};

class LRHilite : public LRChangeItemState {
public:
    LRHilite();
};

class LRUnhilite : public LRChangeItemState {
public:
    LRUnhilite();
};
