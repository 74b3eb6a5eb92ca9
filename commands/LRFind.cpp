/*
 * Runs text searches over the default stack, either to show a match or to mark and unmark cards.
 * Both statements read their search through LRFind::parseSearch and turn an optional field
 * reference into an object with resolveField. The searching and marking themselves are left to
 * LRdefaultstack. A null field pointer passed to it means no restriction, so a field that was
 * named but cannot be resolved has to be handled before that call.
 */
#include "commands/LRFind.h"

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "objects/LRObject.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

namespace {

// Whether a token follows on the line (it is left to be read); when none
// does, the code is recorded.
bool tokenFollows(LRScanner &sp, LRErrorCode code)
{
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_NORMAL) {
        sp.backup();
        return true;
    }
    // After PS_ERROR no further code is added; only the other outcomes, such as the end of the
    // line, get the caller's code.
    if (stat != PS_ERROR)
        LRparseerrors->addAtToken(code, sp);
    return false;
}


} // namespace

LRFind::~LRFind()
{
    delete search;
    delete field;
}

// Static, so that both statements can fill their own members through the references. Whatever was
// allocated before a failure stays in those members and is freed by the owner's destructor. The
// error codes are parameters so that each statement reports its own.
bool LRFind::parseSearch(LRScanner &sp, int &form, LRExpression *&search, LRChunk *&field,
                         int searchCode, int fieldCode)
{
    const LRKeyword *kw;
    LRCharClass cls;
    if (sp.next(cls) == PS_NORMAL) {
        // If no form word is found, the token is put back as the start of the expression and form
        // keeps the caller's default.
        if (sp.lookup(KT_FIND, kw) == PS_NORMAL)
            form = kw->which;
        else
            sp.backup();
    }
    if (sp.parseExpression(false, true, search) != PS_NORMAL) {
        LRparseerrors->addAtToken(LRErrorCode(searchCode), sp);
        return false;
    }
    if (sp.skipToken(KT_MAIN, TT_IN, 0) == PS_NORMAL) {
        field = new LRChunk(false);
        if (field->parse(sp, false) != PS_NORMAL) {
            LRparseerrors->addAtToken(LRErrorCode(fieldCode), sp);
            return false;
        }
    }
    return true;
}

// Returns null when the reference fails, finds nothing or names something other than a field.
// Errors are suppressed meanwhile, since the callers treat null as an ordinary miss.
LRField *LRFind::resolveField(LRChunk *field, LRExecContext &ctxt)
{
    LRObject *object = nullptr;
    uint32_t cardId = 0;
    LRlockstate.suppressErrors();
    LRExecStatus stat = field->getObject(ctxt, object, cardId, false);
    // Must run before the early return below, or errors would stay suppressed for later code.
    LRlockstate.allowErrors();
    if (stat != ES_NORMAL || object == nullptr || object->getType() != CT_FIELD)
        return nullptr;
    return static_cast<LRField *>(object);
}

// "find" [form] expression [ "in" field ]
LRParseStatus LRFind::parse(LRScanner &sp)
{
    setPosition(sp);
    if (!tokenFollows(sp, E_FIND_NOTHING))
        return PS_ERROR;
    return parseSearch(sp, form, search, field, E_FIND_EXPRESSION, E_FIND_FIELD) ? PS_NORMAL
                                                                                 : PS_ERROR;
}

LRExecStatus LRFind::exec(LRExecContext &ctxt)
{
    // The copy serves as both the evaluation context and the holder of the search text, which must
    // live until find returns.
    LRExecContext text(ctxt);
    if (!LRChunk::evalText(search, text)) {
        LRexecerrors->addAt(E_FIND_EVAL, line, column);
        return ES_ERROR;
    }
    // Empty text is a miss rather than an error, and clearing the found state removes what an
    // earlier search left.
    if (text.text.length == 0 || LRdefaultstack == nullptr) {
        LRField::clearFound();
        LRresult->setText(LRStringRef("not found"));
        return ES_NORMAL;
    }
    LRField *only = nullptr;
    // Returning here is essential: passing the null on would search without the field restriction.
    if (field != nullptr && (only = resolveField(field, ctxt)) == nullptr) {
        LRField::clearFound();
        LRresult->setText(LRStringRef("not found"));
        return ES_NORMAL;
    }
    LRdefaultstack->find(ctxt, form, text.text, only);
    return ES_NORMAL;
}

LRMark::~LRMark()
{
    delete where;
    delete search;
    delete field;
    delete card;
}

// After "cards": "where" expression, or "by finding" and a search.
LRParseStatus LRMark::parseCards(LRScanner &sp)
{
    LRCharClass cls;
    // tokenFollows only peeks and puts the token back, so next reads the same token again for the
    // lookups below.
    if (!tokenFollows(sp, E_MARK_NOTHING_AFTER_CARDS) || sp.next(cls) != PS_NORMAL)
        return PS_ERROR;
    const LRKeyword *kw;
    if (sp.lookup(KT_MARK, kw) == PS_NORMAL && kw->which == MW_WHERE) {
        if (sp.parseExpression(false, true, where) != PS_NORMAL) {
            LRparseerrors->addAtToken(E_MARK_WHERE, sp);
            return PS_ERROR;
        }
        return PS_NORMAL;
    }
    // Looks up the same token a second time, as the first test also fails for a valid word other
    // than "where".
    if (sp.lookup(KT_MARK, kw) != PS_NORMAL || kw->which != MW_BY) {
        LRparseerrors->addAtToken(E_MARK_BAD_WORD, sp);
        return PS_ERROR;
    }
    if (sp.skipToken(KT_MARK, TT_PLAIN, MW_FINDING) != PS_NORMAL) {
        LRparseerrors->addAtToken(E_MARK_NO_FINDING, sp);
        return PS_ERROR;
    }
    if (!tokenFollows(sp, E_MARK_NOTHING_AFTER_FINDING))
        return PS_ERROR;
    return LRFind::parseSearch(sp, form, search, field, E_MARK_SEARCH, E_MARK_FIELD) ? PS_NORMAL
                                                                                     : PS_ERROR;
}

// ("mark" | "unmark") ( "all" "cards" | "cards" "where" expression |
// "cards" "by" "finding" [form] expression [ "in" field ] | card )
LRParseStatus LRMark::parse(LRScanner &sp)
{
    setPosition(sp);
    LRCharClass cls;
    if (!tokenFollows(sp, E_MARK_NOTHING) || sp.next(cls) != PS_NORMAL)
        return PS_ERROR;
    const LRKeyword *kw;
    if (sp.lookup(KT_MARK, kw) == PS_NORMAL) {
        if (kw->which == MW_CARDS)
            return parseCards(sp);
        // "all" must be followed by "cards". The bare form leaves every operand null.
        if (kw->which != MW_ALL || sp.skipToken(KT_MARK, TT_PLAIN, MW_CARDS) != PS_NORMAL) {
            LRparseerrors->addAtToken(E_MARK_NOTHING, sp);
            return PS_ERROR;
        }
        return PS_NORMAL;
    }
    // The word is no keyword of this command, so it is put back and read as the start of a card
    // reference.
    sp.backup();
    card = new LRChunk(false);
    if (card->parse(sp, false) != PS_NORMAL) {
        LRparseerrors->addAtToken(E_MARK_CARD, sp);
        return PS_ERROR;
    }
    return PS_NORMAL;
}

LRExecStatus LRMark::exec(LRExecContext &ctxt)
{
    if (card != nullptr) {
        LRObject *object = nullptr;
        uint32_t cardId = 0;
        // Unlike the field lookup, errors are not suppressed here: a reference that does not give
        // a card is an execution error.
        if (card->getObject(ctxt, object, cardId, false) != ES_NORMAL || object == nullptr ||
            object->getType() != CT_CARD) {
            LRexecerrors->addAt(E_MARK_NOT_CARD, line, column);
            return ES_ERROR;
        }
        // The mark member tells marking from unmarking; the same flag is passed on in the branches
        // below.
        static_cast<LRCard *>(object)->setMarked(mark);
        return ES_NORMAL;
    }
    if (LRdefaultstack == nullptr)
        return ES_NORMAL;
    // Covers "all cards" and "cards where" together; for the former where is null.
    if (search == nullptr) {
        LRdefaultstack->markCardsWhere(ctxt, where, mark);
        return ES_NORMAL;
    }
    LRExecContext text(ctxt);
    if (!LRChunk::evalText(search, text)) {
        LRexecerrors->addAt(E_MARK_SEARCH_EVAL, line, column);
        return ES_ERROR;
    }
    LRField *only = field != nullptr ? LRFind::resolveField(field, ctxt) : nullptr;
    // A named field that does not resolve leaves the marks unchanged, where going on would search
    // without the restriction.
    if (field != nullptr && only == nullptr)
        return ES_NORMAL;
    LRdefaultstack->markCardsByFind(ctxt, form, text.text, only, mark);
    return ES_NORMAL;
}
