// The function classes whose evaluation is not built yet. Each parses its
// arguments in the form of its keyword, so that scripts using it compile,
// and fails when evaluated. A family's classes move to the family's own
// file when its evaluation is built.
#pragma once

#include "functions/LRFunction.h"

class LRHandler;

#define LR_PARAMETERLESS_FUNCTION(name) \
    class name : public LRFunction {    \
    }
#define LR_PENDING_FUNCTION(name, base, ...)    \
    class name : public base {                  \
    public:                                     \
        name() : base(__VA_ARGS__) {}           \
    }

// System, file, network and media information.
LR_PARAMETERLESS_FUNCTION(LRMovieFunction);
LR_PARAMETERLESS_FUNCTION(LRQteffectsFunction);
LR_PARAMETERLESS_FUNCTION(LRQtversionFunction);


// Selection and object query.
LR_PARAMETERLESS_FUNCTION(LRSelectedimageFunction);
LR_PARAMETERLESS_FUNCTION(LRStacksFunction);
LR_PENDING_FUNCTION(LRTextheightsumFunction, LRChunkFunction, true);
LR_PENDING_FUNCTION(LRCurrentwindowFunction, LRArgumentsFunction, AF_OPTIONAL_OF, E_CURRENTWINDOW_ARGS);

// Special forms.

// "the selectedButton of" [background | card] family term [of object].
class LRSelectedbuttonFunction : public LRFunction {
public:
    ~LRSelectedbuttonFunction() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;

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

private:
    uint8_t contents = 0;
};

// "(" object chunk "," point ")".
class LRWithinFunction : public LRFunction {
public:
    ~LRWithinFunction() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;

private:
    LRChunk *object = nullptr;
    LRExpression *point = nullptr;
};
