#include "objects/LRProperty.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "objects/LRObject.h"
#include "script/LRChunk.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"

namespace {

constexpr uint16_t kNumberProperty = 172;
constexpr int kBadDesignation = 290;
constexpr int kTextCountAlone = 293;
constexpr int kNothingAfterOf = 294;
constexpr int kTextCountNoOf = 298;
constexpr int kCountFailed = 418;

bool isPlural(LRScanner &sp, LRCharClass cls, const LRKeyword *&kw)
{
    return cls == CC_WORD && sp.lookup(KT_MAIN, kw) == PS_NORMAL && kw->type == TT_PLURAL;
}

} // namespace

LRProperty::~LRProperty()
{
    delete target;
}

LRParseStatus LRProperty::parse(LRScanner &sp, bool)
{
    setPosition(sp);
    LRCharClass cls;
    const LRKeyword *kw;
    if (sp.next(cls) != PS_NORMAL || sp.lookup(KT_MAIN, kw) != PS_NORMAL || kw->type != TT_PROPERTY)
        return PS_ERROR;
    which = kw->which;
    if (sp.skipToken(KT_MAIN, TT_OF, 0) == PS_NORMAL) {
        if (which == kNumberProperty)
            return parseCount(sp);
        // Object properties need the object lookups.
        return PS_ERROR;
    }
    return PS_NORMAL;
}

// After "the number of": a plural chunk word (with card or background
// before a plural control word) makes a count; anything else would be
// property 172 of an object.
LRParseStatus LRProperty::parseCount(LRScanner &sp)
{
    LRCharClass cls;
    const LRKeyword *kw;
    if (sp.next(cls) != PS_NORMAL) {
        LRparseerrors->addAtToken(kNothingAfterOf, sp);
        return PS_ERROR;
    }
    if (isPlural(sp, cls, kw)) {
        countType = kw->which;
        if (countType == CT_MARKED)
            sp.skipToken(KT_MAIN, TT_PLURAL, CT_CARD);
    } else if (cls == CC_WORD && sp.lookup(KT_MAIN, kw) == PS_NORMAL && kw->type == TT_CHUNK &&
               (kw->which == CT_CARD || kw->which == CT_BACKGROUND)) {
        uint32_t scope = kw->which;
        if (sp.next(cls) != PS_NORMAL || !isPlural(sp, cls, kw) || kw->which <= CT_GROUP)
            return PS_ERROR; // the number of card 3: a property of card 3
        layer = scope;
        countType = kw->which;
    } else {
        return PS_ERROR;
    }
    bool text = countType > CT_FIELD;
    target = new LRChunk(false);
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_ERROR)
        return PS_ERROR;
    if (stat != PS_NORMAL) {
        if (text) {
            LRparseerrors->addAtToken(kTextCountAlone, sp);
            return PS_ERROR;
        }
        return PS_NORMAL;
    }
    if (cls == CC_WORD && sp.lookup(KT_MAIN, kw) == PS_NORMAL &&
        (kw->type == TT_OF || kw->type == TT_IN)) {
        bool the = sp.skipToken(KT_MAIN, TT_THE, 0) == PS_NORMAL;
        if (target->parse(sp, the) != PS_NORMAL) {
            LRparseerrors->addAtToken(kBadDesignation, sp);
            return PS_ERROR;
        }
        return PS_NORMAL;
    }
    sp.backup();
    if (text) {
        LRparseerrors->addAtToken(kTextCountNoOf, sp);
        return PS_ERROR;
    }
    return PS_NORMAL;
}

LRExecStatus LRProperty::eval(LRExecContext &ctxt)
{
    if (countType != 0) {
        if (target->countChunks(LRChunkType(countType), LRChunkType(layer), ctxt) != ES_NORMAL) {
            LRexecerrors->addAt(kCountFailed, line, column);
            return ES_ERROR;
        }
        return ES_NORMAL;
    }
    // Reading properties is not built yet.
    LRexecerrors->addAt(348, line, column);
    return ES_ERROR;
}

LRExecStatus LRProperty::set(LRExecContext &)
{
    // Setting properties is not built yet.
    LRexecerrors->addAt(361, line, column);
    return ES_ERROR;
}
