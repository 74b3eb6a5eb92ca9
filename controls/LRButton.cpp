#include "controls/LRButton.h"

#include "script/LRChunkText.h"
#include "script/LRExecContext.h"

LRControl *LRButton::clone(bool attach, int placement)
{
    return finishClone(new LRButton(*this), attach, placement);
}

LRExecStatus LRButton::getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                   bool effective)
{
    if (which == P_TEXT) {
        ctxt.copyText(text.data(), uint32_t(text.size()));
        return ES_NORMAL;
    }
    return LRControl::getProperty(cardId, which, ctxt, name, effective);
}

LRExecStatus LRButton::setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                   LRStringRef key, bool effective)
{
    if (which == P_TEXT) {
        makeChunkText(ctxt);
        text.assign(ctxt.text.view());
        return ES_NORMAL;
    }
    return LRControl::setProperty(cardId, which, ctxt, name, key, effective);
}
