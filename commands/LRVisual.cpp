/*
 * Collects the words of a visual effect in two passes and queues the resulting effect. Parsing
 * reads the words written in the statement; running evaluates the name and sends its text through
 * the same word reader, since a variable may hold several words. The two sets are then merged into
 * one new effect, while the parsed words stay unchanged for the next run.
 */
#include "commands/LRVisual.h"

#include <string>

#include "core/LRErrorCodes.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "media/LRVisualEffect.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"

LRVisual::~LRVisual()
{
    delete name;
    delete sound;
}

// The effect word the scanner's next token is, without reading it; 0 when
// it is none.
static uint16_t peekEffectWord(LRScanner &sp)
{
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL)
        return 0;
    const LRKeyword *kw = nullptr;
    uint16_t which = sp.lookup(KT_VISUALEFFECT, kw) == PS_NORMAL ? kw->which : 0;
    // The token is put back whether or not it was an effect word, so the caller can still parse it
    // as the name expression.
    sp.backup();
    return which;
}

LRParseStatus LRVisual::parseWords(LRScanner &sp, Words &w, LRExpression **soundOut)
{
    bool very = false;
    LRCharClass cls;
    while (sp.next(cls) == PS_NORMAL) {
        if (cls != CC_WORD) {
            sp.backup();
            break;
        }
        const LRKeyword *kw = nullptr;
        if (sp.lookup(KT_VISUALEFFECT, kw) != PS_NORMAL) {
            // The else of a one-line if ends the statement.
            if (equalNoCase(sp.getToken(), LRStringRef("else"))) {
                sp.backup();
                break;
            }
            return fail(E_VISUAL_NOT_EFFECT_WORD, sp);
        }
        uint16_t which = kw->which;
        // The tests below depend on the order of the effect word constants: directions, speeds and
        // images are each recognised as a range.
        if (which >= EW_CLOSE && which <= EW_TOP) {
            if (w.direction != EW_NONE)
                return fail(E_VISUAL_TWO_DIRECTIONS, sp);
            w.direction = which;
        } else if (which == EW_VERY) {
            very = true;
            // "very" as the last speed word means very slow.
            w.speed = EW_VERY_SLOW;
        } else if (which >= EW_SLOW && which <= EW_FAST) {
            // "very fast" passes through very slow at "very" and ends as very fast; "very" before
            // another speed word gives very slow. The flag is then cleared, so it affects one
            // speed word.
            w.speed = !very ? which : which == EW_FAST ? uint16_t(EW_VERY_FAST) : uint16_t(EW_VERY_SLOW);
            very = false;
        } else if (which >= EW_BLACK && which <= EW_WHITE && which != EW_CARD) {
            w.image = which;
        } else if (which == EW_CARD) {
            w.image = EW_CARD;
        } else if (which == EW_SOUND) {
            LRExpression *e = nullptr;
            if (sp.parseExpression(false, true, e) != PS_NORMAL) {
                delete e;
                return fail(E_VISUAL_BAD_SOUND, sp);
            }
            if (soundOut != nullptr) {
                // A repeated sound clause replaces the earlier expression, which is freed here.
                delete *soundOut;
                *soundOut = e;
            } else {
                // The expression is parsed even when unwanted, because the scanner has to get past
                // it to reach the next word.
                delete e;
            }
        }
        // Every other word (to, from, with, option, the effect names) is
        // read over.
    }
    return PS_NORMAL;
}

LRParseStatus LRVisual::parse(LRScanner &sp)
{
    setPosition(sp);
    sp.skipToken(KT_VISUALEFFECT, TT_VISUAL, EW_EFFECT);
    uint16_t which = peekEffectWord(sp);
    // A name written as an effect word sets the kind at once; otherwise it stays 0 until exec
    // reads the name's text.
    if (which != EW_EFFECT && which != 0)
        words.kind = which;
    if (sp.parseExpression(false, true, name) != PS_NORMAL)
        return fail(E_VISUAL_BAD_NAME, sp);
    return parseWords(sp, words, &sound);
}

LRExecStatus LRVisual::exec(LRExecContext &ctxt)
{
    std::string text;
    if (!LRChunk::evalText(name, ctxt, text))
        return fail(E_VISUAL_EVAL);
    // A name held in a variable ("wipe left") says its words at run time;
    // they add to the statement's own, which stay as parsed.
    Words w = words;
    {
        LRScanner again{LRStringRef(text)};
        Words fromName = words;
        // The direction starts empty, as a direction in the name would otherwise count as a second
        // one and stop the reading. Kind, speed and image start from the statement's, so they
        // survive where the name is silent.
        fromName.direction = EW_NONE;
        again.skipToken(KT_VISUALEFFECT, TT_VISUAL, EW_EFFECT);
        uint16_t first = peekEffectWord(again);
        if (first != 0)
            fromName.kind = first;
        LRCharClass cls;
        LRlockstate.suppressErrors();
        // The first token is consumed as the name. For "wipe very fast" the reader then sees "very
        // fast" and sets the speed to very fast, over the statement's own. A word it does not know
        // ends the reading without an error, and what was read so far is kept.
        if (again.next(cls) == PS_NORMAL) // the name itself
            parseWords(again, fromName, nullptr);
        LRlockstate.allowErrors();
        w.kind = fromName.kind;
        w.speed = fromName.speed;
        w.image = fromName.image;
        if (fromName.direction != EW_NONE)
            w.direction = fromName.direction;
    }
    auto *effect = new LRVisualEffect;
    effect->name = text;
    effect->kind = w.kind;
    effect->direction = w.direction;
    effect->speed = w.speed;
    effect->image = w.image;
    if (sound != nullptr) {
        if (!LRChunk::evalText(sound, ctxt, effect->sound)) {
            delete effect;
            return fail(E_VISUAL_EVAL);
        }
        effect->hasSound = true;
    }
    // The effect is handed over to the queue and not freed here; the failure path above deletes it
    // because it never gets that far.
    queueVisualEffect(effect);
    return ES_NORMAL;
}
