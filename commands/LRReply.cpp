/*
 * Answers the Apple event being handled and asks questions of it or of another program. LRReply
 * passes its evaluated data and optional keyword to setAppleEventReply. LRRequest settles its form
 * while parsing: a nonzero item means the current event, 0 means another program, and exec
 * branches on that. Either answer ends up in the variable "it", which parse looks up in advance.
 */
#include "commands/LRReply.h"

#include <string>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariableRef.h"
#include "system/LRAppleEvents.h"

namespace {

// An optional "with" and "keyword" (or another word of its table) before
// a keyword expression; false when the expression does not parse.
bool parseKeyword(LRScanner &sp, LRExpression *&keyword, bool &present)
{
    present = LRStatement::skipWord(sp, "with");
    // The table word counts even without "with" before it, so either word alone makes a keyword
    // expression compulsory.
    if (sp.skipToken(KT_MISC, TT_CHUNK, MISC_MESSAGE_WORD) == PS_NORMAL)
        present = true;
    // With neither word, keyword stays null and this is still a success; exec then passes an empty
    // key.
    if (!present)
        return true;
    return sp.parseExpression(true, false, keyword) == PS_NORMAL;
}


} // namespace

LRReply::~LRReply()
{
    delete data;
    delete keyword;
}

// "reply" ["error"] data [ "with" ["keyword"] keyword ]
LRParseStatus LRReply::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.skipToken(KT_LOCK, TT_PLAIN, LT_ERRORS) == PS_NORMAL)
        error = true;
    if (sp.parseExpression(false, true, data) != PS_NORMAL) {
        LRparseerrors->addAtToken(E_REPLY_DATA, sp);
        return PS_ERROR;
    }
    bool present;
    if (!parseKeyword(sp, keyword, present)) {
        LRparseerrors->addAtToken(E_REPLY_KEYWORD, sp);
        return PS_ERROR;
    }
    return PS_NORMAL;
}

LRExecStatus LRReply::exec(LRExecContext &ctxt)
{
    // Both expressions are evaluated through the same ctxt, so each text goes into a string of its
    // own.
    std::string key, text;
    if (keyword != nullptr && !LRChunk::evalText(keyword, ctxt, key)) {
        LRexecerrors->addAt(E_REPLY_KEYWORD_EVAL, line, column);
        return ES_ERROR;
    }
    if (!LRChunk::evalText(data, ctxt, text)) {
        LRexecerrors->addAt(E_REPLY_DATA_EVAL, line, column);
        return ES_ERROR;
    }
    setAppleEventReply(LRStringRef(text), LRStringRef(key), error);
    return ES_NORMAL;
}

LRRequest::~LRRequest()
{
    delete expression;
    delete target;
    delete it;
}

// "request" ("ae" | "appleEvent") item [ "with" ["keyword"] keyword ]
// "request" expression ["from" | "of"] ["program"] program
LRParseStatus LRRequest::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.skipToken(KT_APPLEEVENT, TT_PLAIN, AEW_APPLE_EVENT) == PS_NORMAL) {
        LRCharClass cls;
        LRParseStatus stat = sp.next(cls);
        if (stat == PS_ERROR)
            return PS_ERROR;
        // The statement ended after the event word. A scanner error has already returned above
        // without a further message here.
        if (stat != PS_NORMAL) {
            LRparseerrors->addAtToken(E_REQUEST_NO_ITEM, sp);
            return PS_ERROR;
        }
        const LRKeyword *kw;
        // Entries of the table below AEW_CLASS are not items that can be asked for. The stored
        // number must not be 0, because exec takes 0 for the program form.
        if (sp.lookup(KT_APPLEEVENT, kw) != PS_NORMAL || kw->which < AEW_CLASS) {
            LRparseerrors->addAtToken(E_REQUEST_BAD_ITEM, sp);
            return PS_ERROR;
        }
        item = kw->which;
        bool present;
        if (!parseKeyword(sp, target, present)) {
            LRparseerrors->addAtToken(E_REQUEST_EXPRESSION, sp);
            return PS_ERROR;
        }
        return getItVariable(sp, it);
    }
    if (sp.parseExpression(false, true, expression) != PS_NORMAL) {
        LRparseerrors->addAtToken(E_REQUEST_EXPRESSION, sp);
        return PS_ERROR;
    }
    // "of" is tried only when "from" is absent, so at most one of them is passed over.
    if (sp.skipToken(KT_MAIN, TT_FROM, 0) != PS_NORMAL)
        sp.skipToken(KT_MAIN, TT_OF, 0);
    sp.skipToken(KT_DIALOG, TT_PLAIN, 10);
    if (sp.parseExpression(false, true, target) != PS_NORMAL) {
        LRparseerrors->addAtToken(E_REQUEST_PROGRAM, sp);
        return PS_ERROR;
    }
    return getItVariable(sp, it);
}

LRExecStatus LRRequest::exec(LRExecContext &ctxt)
{
    // Secure mode refuses both forms before anything is evaluated, so no expression in the
    // statement has had an effect.
    if (LRsecuremode) {
        LRexecerrors->addAt(E_REQUEST_SECURE, line, column);
        return ES_ERROR;
    }
    std::string answer;
    if (item != 0) {
        std::string key;
        // The keyword is optional here; without one the event is asked with an empty key.
        if (target != nullptr && !LRChunk::evalText(target, ctxt, key)) {
            LRexecerrors->addAt(E_REQUEST_KEYWORD_EVAL, line, column);
            return ES_ERROR;
        }
        answer = getAppleEventData(LRStringRef(key), item);
    } else {
        std::string program, text;
        // No null test is needed: in this form parse fails unless it gets a program. The program
        // is evaluated before the expression, although the script names it after.
        if (!LRChunk::evalText(target, ctxt, program)) {
            LRexecerrors->addAt(E_REQUEST_PROGRAM_EVAL, line, column);
            return ES_ERROR;
        }
        if (!LRChunk::evalText(expression, ctxt, text)) {
            LRexecerrors->addAt(E_REQUEST_EXPRESSION_EVAL, line, column);
            return ES_ERROR;
        }
        answer = requestFromProgram(LRStringRef(text), LRStringRef(program));
    }
    LRExecContext value(ctxt);
    value.copyText(answer.data(), uint32_t(answer.size()));
    // An empty answer is stored like any other, and a failure to store becomes the status of the
    // statement.
    return it->set(value, false);
}
