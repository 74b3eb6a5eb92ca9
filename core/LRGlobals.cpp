#include "core/LRGlobals.h"

const char LRversionstring[] = "2.6.2";

LRStack *LRtemplatestack = nullptr;
LRAudioClip *LRtemplateaudioclip = nullptr;
LRVideoClip *LRtemplatevideoclip = nullptr;
LRGroup *LRtemplategroup = nullptr;
LRCard *LRtemplatecard = nullptr;
LRButton *LRtemplatebutton = nullptr;
LRGraphic *LRtemplategraphic = nullptr;
LRScrollbar *LRtemplatescrollbar = nullptr;
LRPlayer *LRtemplateplayer = nullptr;
LRImage *LRtemplateimage = nullptr;
LRField *LRtemplatefield = nullptr;
LREPS *LRtemplateeps = nullptr;
