// The template objects, one per kind of object that has one: what create
// copies, and what the template words (the templateButton and the others)
// and reset name. The engine state makes them from the object kinds
// (makeEngineState, through makeTemplates in objects/LRObjectKinds.h) and
// frees them (freeEngineState); reset forgets them.
#pragma once

#include "core/LRStateList.h"

class LRAudioClip;
class LRButton;
class LRCard;
class LREPS;
class LRField;
class LRGraphic;
class LRGroup;
class LRImage;
class LRPlayer;
class LRScrollbar;
class LRStack;
class LRVideoClip;

#define LR_TEMPLATES_STATE_LIST(X)                                                                 \
    X(LRStack *, LRtemplatestack, nullptr)                                                         \
    X(LRAudioClip *, LRtemplateaudioclip, nullptr)                                                 \
    X(LRVideoClip *, LRtemplatevideoclip, nullptr)                                                 \
    X(LRGroup *, LRtemplategroup, nullptr)                                                         \
    X(LRCard *, LRtemplatecard, nullptr)                                                           \
    X(LRButton *, LRtemplatebutton, nullptr)                                                       \
    X(LRGraphic *, LRtemplategraphic, nullptr)                                                     \
    X(LRScrollbar *, LRtemplatescrollbar, nullptr)                                                 \
    X(LRPlayer *, LRtemplateplayer, nullptr)                                                       \
    X(LRImage *, LRtemplateimage, nullptr)                                                         \
    X(LRField *, LRtemplatefield, nullptr)                                                         \
    X(LREPS *, LRtemplateeps, nullptr)

LR_STATE_STRUCT(LRTemplates, LR_TEMPLATES_STATE_LIST)
extern LRTemplates &LRtemplates; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRtemplates
LR_TEMPLATES_STATE_LIST(LR_STATE_NAME)
#undef LR_STATE_INSTANCE
