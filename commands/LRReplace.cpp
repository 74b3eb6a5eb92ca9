/*
 * Rewrites the text of a container with one text exchanged for another. The container chunk serves
 * both ways: exec evaluates it for the old contents, builds the new contents in a separate string
 * and stores them back through the same chunk.
 */
#include "commands/LRReplace.h"

#include <string>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"

LRReplace::~LRReplace()
{
    delete pattern;
    delete replacement;
    delete container;
}

// "replace" expression ["with"] expression ["in"] container
LRParseStatus LRReplace::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.parseExpression(false, true, pattern) != PS_NORMAL) {
        LRparseerrors->addAtToken(E_REPLACE_EXPRESSION, sp);
        return PS_ERROR;
    }
    skipWord(sp, "with");
    if (sp.parseExpression(false, true, replacement) != PS_NORMAL) {
        LRparseerrors->addAtToken(E_REPLACE_EXPRESSION, sp);
        return PS_ERROR;
    }
    sp.skipToken(KT_MAIN, TT_IN, 0);
    container = new LRChunk(true);
    if (container->parse(sp, false) != PS_NORMAL) {
        LRparseerrors->addAtToken(E_REPLACE_CONTAINER, sp);
        return PS_ERROR;
    }
    return PS_NORMAL;
}

LRExecStatus LRReplace::exec(LRExecContext &ctxt)
{
    LRExecContext oldText(ctxt), newText(ctxt), value(ctxt);
    // An empty pattern is refused, since a match of length 0 at offset 0 would never move the loop
    // below forward.
    if (!LRChunk::evalText(pattern, oldText) || oldText.text.length == 0) {
        LRexecerrors->addAt(E_REPLACE_OLD_TEXT, line, column);
        return ES_ERROR;
    }
    if (!LRChunk::evalText(replacement, newText)) {
        LRexecerrors->addAt(E_REPLACE_NEW_TEXT, line, column);
        return ES_ERROR;
    }
    if (!LRChunk::evalText(container, value)) {
        LRexecerrors->addAt(E_REPLACE_CONTAINER_TEXT, line, column);
        return ES_ERROR;
    }
    LRStringRef whole = value.text, part = oldText.text, with = newText.text;
    // A container shorter than the pattern can't hold it, so it is left alone; a longer one is
    // stored back even when nothing matched.
    if (whole.length < part.length)
        return ES_NORMAL;
    // One pass: the text before each occurrence, then the new text; the
    // replaced text is not searched again.
    std::string out;
    out.reserve(whole.length);
    uint32_t at = 0, offset = 0;
    // The offset found is relative to at, not to the whole text. Replacing "an" by "x" in
    // "banana": offset 1 copies "b" and moves at to 3, offset 0 moves it to 5, and the rest "a" is
    // added after the loop, giving "bxxa".
    while (at < whole.length &&
           findText(part, LRStringRef(whole.ptr + at, whole.length - at), offset, ctxt.caseSensitive)) {
        out.append(whole.ptr + at, offset);
        out.append(with.ptr != nullptr ? with.ptr : "", with.length);
        at += offset + part.length;
    }
    out.append(whole.ptr + at, whole.length - at);
    // This comes after the last use of whole, which is a view of the text that value held.
    value.copyText(out.data(), uint32_t(out.size()));
    if (container->set(value, PT_INTO) != ES_NORMAL) {
        LRexecerrors->addAt(E_REPLACE_STORE, line, column);
        return ES_ERROR;
    }
    return ES_NORMAL;
}
