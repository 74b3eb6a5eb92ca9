/*
 * Parses the three URL statements and, at run time, turns their expressions into text and sends it
 * as a message to the scripts, which do the actual transfer. A statement owns its parsed
 * expressions and frees them in its destructor, also after a parse that stopped halfway. Only post
 * reads an answer back, so its message has to be sent before the result is fetched.
 */
#include "commands/LRUrlCommands.h"

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"
#include "system/LRUrl.h"

namespace {

// The optional "url" after the command word.
void skipUrlWord(LRScanner &sp)
{
    // The result is ignored because the word is optional: with or without it, the scanner is left
    // before the URL expression.
    sp.skipToken(KT_CREATE, TT_PLAIN, 4);
}

} // namespace

LRLoad::~LRLoad()
{
    delete url;
    delete message;
}

// "load" ["url"] expression [ "with" [word] expression ], the word one of
// "message", "callback", "empty", "keyword", "new".
LRParseStatus LRLoad::parse(LRScanner &sp)
{
    setPosition(sp);
    skipUrlWord(sp);
    if (sp.parseExpression(false, false, url) != PS_NORMAL)
        return parseFailure(E_LOAD_URL, sp);
    if (!skipWord(sp, "with"))
        return PS_NORMAL;
    // The word before the message expression may be left out, so a failed skip is no error.
    sp.skipToken(KT_MISC, TT_CHUNK, MISC_MESSAGE_WORD);
    if (sp.parseExpression(false, false, message) != PS_NORMAL)
        return parseFailure(E_LOAD_MESSAGE, sp);
    return PS_NORMAL;
}

LRExecStatus LRLoad::exec(LRExecContext &ctxt)
{
    LRExecContext messageText(ctxt), urlText(ctxt);
    // The message is evaluated before the URL, so when both would fail the message's error is the
    // one reported.
    if (message != nullptr && !LRChunk::evalText(message, messageText))
        return fail(E_LOAD_EVAL_MESSAGE);
    if (!LRChunk::evalText(url, urlText))
        return fail(E_LOAD_EVAL_URL);
    // Both texts are copied into local strings, which live until the handler returns and do not
    // depend on the evaluation contexts.
    std::string urlValue(urlText.text.view());
    // Without "with" the handler still gets a second parameter, holding empty text.
    std::string messageValue(message != nullptr ? messageText.text.view() : std::string_view());
    LRStringRef messageRef(messageValue);
    sendToScripts(ctxt, "loadURL", LRStringRef(urlValue), &messageRef);
    return ES_NORMAL;
}

LRUnload::~LRUnload()
{
    delete url;
}

// "unload" ["url"] expression
LRParseStatus LRUnload::parse(LRScanner &sp)
{
    setPosition(sp);
    skipUrlWord(sp);
    if (sp.parseExpression(false, false, url) != PS_NORMAL)
        return parseFailure(E_UNLOAD_URL, sp);
    return PS_NORMAL;
}

LRExecStatus LRUnload::exec(LRExecContext &ctxt)
{
    LRExecContext urlText(ctxt);
    if (!LRChunk::evalText(url, urlText))
        return fail(E_UNLOAD_EVAL_URL);
    std::string urlValue(urlText.text.view());
    sendToScripts(ctxt, "unloadURL", LRStringRef(urlValue));
    return ES_NORMAL;
}

LRPost::~LRPost()
{
    delete data;
    delete url;
    delete it;
}

// "post" expression "to" ["url"] expression; the handler's answer goes
// into "it".
LRParseStatus LRPost::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.parseExpression(false, false, data) != PS_NORMAL)
        return parseFailure(E_POST_DATA, sp);
    // Unlike the word "url", "to" is required, as nothing else separates the data from the
    // address.
    if (sp.skipToken(KT_MAIN, TT_TO, 0) != PS_NORMAL)
        return parseFailure(E_POST_NO_TO, sp);
    skipUrlWord(sp);
    if (sp.parseExpression(false, false, url) != PS_NORMAL)
        return parseFailure(E_POST_URL, sp);
    return getItVariable(sp, it);
}

LRExecStatus LRPost::exec(LRExecContext &ctxt)
{
    LRExecContext dataText(ctxt), urlText(ctxt);
    if (!LRChunk::evalText(data, dataText))
        return fail(E_POST_EVAL_DATA);
    if (!LRChunk::evalText(url, urlText))
        return fail(E_POST_EVAL_URL);
    std::string urlValue(urlText.text.view());
    std::string dataValue(dataText.text.view());
    LRStringRef dataRef(dataValue);
    sendToScripts(ctxt, "postURL", LRStringRef(urlValue), &dataRef);
    LRExecContext answer(ctxt);
    // This relies on the handler having left its answer in the global URL result during the send
    // above.
    LRurlresult->fetch(answer, false);
    // A failure to store into "it" becomes the result of the whole statement.
    return it->set(answer, false);
}
