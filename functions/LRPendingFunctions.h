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

// Mouse, keyboard and event.
LR_PARAMETERLESS_FUNCTION(LRCapslockkeyFunction);
LR_PARAMETERLESS_FUNCTION(LRClickcharFunction);
LR_PARAMETERLESS_FUNCTION(LRClickcharchunkFunction);
LR_PARAMETERLESS_FUNCTION(LRClickchunkFunction);
LR_PARAMETERLESS_FUNCTION(LRClickfieldFunction);
LR_PARAMETERLESS_FUNCTION(LRClickhFunction);
LR_PARAMETERLESS_FUNCTION(LRClicklineFunction);
LR_PARAMETERLESS_FUNCTION(LRClicklocFunction);
LR_PARAMETERLESS_FUNCTION(LRClickstackFunction);
LR_PARAMETERLESS_FUNCTION(LRClicktextFunction);
LR_PARAMETERLESS_FUNCTION(LRClickvFunction);
LR_PARAMETERLESS_FUNCTION(LRClipboardFunction);
LR_PARAMETERLESS_FUNCTION(LRCmdkeyFunction);
LR_PARAMETERLESS_FUNCTION(LRControlkeyFunction);
LR_PARAMETERLESS_FUNCTION(LRDragdestinationFunction);
LR_PARAMETERLESS_FUNCTION(LRDragsourceFunction);
LR_PARAMETERLESS_FUNCTION(LRDropchunkFunction);
LR_PARAMETERLESS_FUNCTION(LRInterruptFunction);
LR_PARAMETERLESS_FUNCTION(LRKeysdownFunction);
LR_PENDING_FUNCTION(LRMouseFunction, LRArgumentsFunction, AF_OPTIONAL, E_MOUSE_ARGS);
LR_PARAMETERLESS_FUNCTION(LRMousecharFunction);
LR_PARAMETERLESS_FUNCTION(LRMousecharchunkFunction);
LR_PARAMETERLESS_FUNCTION(LRMousechunkFunction);
LR_PARAMETERLESS_FUNCTION(LRMouseclickFunction);
LR_PARAMETERLESS_FUNCTION(LRMousecolorFunction);
LR_PARAMETERLESS_FUNCTION(LRMousecontrolFunction);
LR_PARAMETERLESS_FUNCTION(LRMousehFunction);
LR_PARAMETERLESS_FUNCTION(LRMouselineFunction);
LR_PARAMETERLESS_FUNCTION(LRMouselocFunction);
LR_PARAMETERLESS_FUNCTION(LRMousestackFunction);
LR_PARAMETERLESS_FUNCTION(LRMousetextFunction);
LR_PARAMETERLESS_FUNCTION(LRMousevFunction);
LR_PARAMETERLESS_FUNCTION(LRMovingcontrolsFunction);
LR_PARAMETERLESS_FUNCTION(LRAltkeyFunction);

// Object, find and screen.
LR_PENDING_FUNCTION(LRExistenceFunction, LRChunkFunction, true);
LR_PARAMETERLESS_FUNCTION(LRFocusedobjectFunction);
LR_PARAMETERLESS_FUNCTION(LRFoundchunkFunction);
LR_PARAMETERLESS_FUNCTION(LRFoundfieldFunction);
LR_PARAMETERLESS_FUNCTION(LRFoundlineFunction);
LR_PARAMETERLESS_FUNCTION(LRFoundlocFunction);
LR_PARAMETERLESS_FUNCTION(LRFoundtextFunction);
LR_PENDING_FUNCTION(LRGloballocFunction, LRArgumentsFunction, AF_ONE, E_GLOBALLOC_ARGS);
LR_PENDING_FUNCTION(LRLocallocFunction, LRArgumentsFunction, AF_ONE, E_LOCALLOC_ARGS);
LR_PARAMETERLESS_FUNCTION(LRMainstacksFunction);
LR_PARAMETERLESS_FUNCTION(LRMenubuttonFunction);
LR_PARAMETERLESS_FUNCTION(LRMenusFunction);
LR_PARAMETERLESS_FUNCTION(LROpenstacksFunction);
LR_PARAMETERLESS_FUNCTION(LRScreencolorsFunction);
LR_PARAMETERLESS_FUNCTION(LRScreendepthFunction);
LR_PARAMETERLESS_FUNCTION(LRScreenlocFunction);
LR_PARAMETERLESS_FUNCTION(LRScreennameFunction);
LR_PARAMETERLESS_FUNCTION(LRScreenrectFunction);
LR_PARAMETERLESS_FUNCTION(LRScreentypeFunction);
LR_PARAMETERLESS_FUNCTION(LRScreenvendorFunction);

// System, file, network and media information.
LR_PARAMETERLESS_FUNCTION(LRBuildnumberFunction);
LR_PARAMETERLESS_FUNCTION(LRCachedurlFunction);
LR_PARAMETERLESS_FUNCTION(LRDiskspaceFunction);
LR_PARAMETERLESS_FUNCTION(LRDnsserversFunction);
LR_PENDING_FUNCTION(LRDrivesFunction, LRArgumentsFunction, AF_OPTIONAL, E_DRIVES_ARGS);
LR_PARAMETERLESS_FUNCTION(LREnvironmentFunction);
LR_PENDING_FUNCTION(LRFontlanguageFunction, LRArgumentsFunction, AF_ONE, E_FONTSIZES_ARGS);
LR_PENDING_FUNCTION(LRFontnamesFunction, LRArgumentsFunction, AF_OPTIONAL, E_FONTNAMES_ARGS);
LR_PENDING_FUNCTION(LRFontsizesFunction, LRArgumentsFunction, AF_ONE, E_FONTSIZES_ARGS);
LR_PENDING_FUNCTION(LRFontstylesFunction, LRArgumentsFunction, AF_TWO, E_FONTSTYLES_ARGS);
LR_PENDING_FUNCTION(LRHasmemoryFunction, LRArgumentsFunction, AF_ONE, E_HASMEMORY_ARGS);
LR_PARAMETERLESS_FUNCTION(LRHeapspaceFunction);
LR_PENDING_FUNCTION(LRHostaddressFunction, LRArgumentsFunction, AF_ONE, E_HOSTADDRESS_ARGS);
LR_PENDING_FUNCTION(LRHostaddresstonameFunction, LRArgumentsFunction, AF_ONE, E_HOSTADDRESSTONAME_ARGS);
LR_PARAMETERLESS_FUNCTION(LRHostnameFunction);
LR_PENDING_FUNCTION(LRHostnametoaddressFunction, LRArgumentsFunction, AF_ONE, E_HOSTNAMETOADDRESS_ARGS);
LR_PARAMETERLESS_FUNCTION(LRMovieFunction);
LR_PARAMETERLESS_FUNCTION(LROpensocketsFunction);
LR_PENDING_FUNCTION(LRPeeraddressFunction, LRArgumentsFunction, AF_ONE, E_PEERADDRESS_ARGS);
LR_PARAMETERLESS_FUNCTION(LRQteffectsFunction);
LR_PARAMETERLESS_FUNCTION(LRQtversionFunction);
LR_PARAMETERLESS_FUNCTION(LRRecordcompressiontypesFunction);
LR_PARAMETERLESS_FUNCTION(LRRecordloudnessFunction);


// Selection and object query.
LR_PENDING_FUNCTION(LRSelectedchunkFunction, LRChunkFunction, false);
LR_PARAMETERLESS_FUNCTION(LRSelectedfieldFunction);
LR_PARAMETERLESS_FUNCTION(LRSelectedimageFunction);
LR_PENDING_FUNCTION(LRSelectedlineFunction, LRChunkFunction, false);
LR_PENDING_FUNCTION(LRSelectedlocFunction, LRChunkFunction, false);
LR_PENDING_FUNCTION(LRHilitedtextFunction, LRChunkFunction, false);
LR_PARAMETERLESS_FUNCTION(LRSelectedgraphicFunction);
LR_PARAMETERLESS_FUNCTION(LRStacksFunction);
LR_PENDING_FUNCTION(LRTextheightsumFunction, LRChunkFunction, true);
LR_PENDING_FUNCTION(LRCurrentwindowFunction, LRArgumentsFunction, AF_OPTIONAL_OF, E_CURRENTWINDOW_ARGS);

// Special forms.

// The keyword and one whole expression in which commas join texts.
class LRFlusheventsFunction : public LRFunction {
public:
    ~LRFlusheventsFunction() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;

private:
    LRExpression *events = nullptr;
};

// "(" object chunk "," object chunk ")".
class LRIntersectFunction : public LRFunction {
public:
    ~LRIntersectFunction() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;

private:
    LRChunk *first = nullptr;
    LRChunk *second = nullptr;
};

// Only the bare word; "the me" is an error.
class LRMeFunction : public LRFunction {
public:
    LRParseStatus parse(LRScanner &sp, bool the) override;
};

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
