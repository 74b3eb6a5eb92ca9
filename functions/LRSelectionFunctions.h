// Selection and object query functions: the selected objects and button,
// the target, the open stacks, points within objects and text heights.
#pragma once

#include "functions/LRFunction.h"

class LRChunk;

// The long ids of the selected objects, one per line.
class LRSelectedgraphicFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// "image n" of the image holding the paint selection, or empty.
class LRSelectedimageFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The file names of the open stacks, one per line.
class LRStacksFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The formattedHeight of the object.
class LRTextheightsumFunction : public LRChunkFunction {
public:
    LRTextheightsumFunction() : LRChunkFunction(true) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The long name of the top stack, or of the n-th open stack.
class LRCurrentwindowFunction : public LRArgumentsFunction {
public:
    LRCurrentwindowFunction() : LRArgumentsFunction(AF_OPTIONAL_OF, E_CURRENTWINDOW_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// "the selectedButton of" [background | card] family term [of object].
class LRSelectedbuttonFunction : public LRFunction {
public:
    ~LRSelectedbuttonFunction() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    LRExpression *family = nullptr;
    LRChunk *object = nullptr;
    bool background = false;
};

// "the target" or "target()" name the target; the bare word gives its
// contents.
class LRTargetFunction : public LRFunction {
public:
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    uint8_t contents = 0;
};

// "(" object chunk "," point ")".
class LRWithinFunction : public LRFunction {
public:
    ~LRWithinFunction() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    LRChunk *object = nullptr;
    LRExpression *point = nullptr;
};
