/*
 * Gives fixed answers to calls that reach outside the engine; sends, requests and foreign scripts
 * report failure through the shared LRresult.
 */
#include "system/LRAppleEvents.h"

#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"

namespace {

// The reply data of the event being handled, with its parameter keyword.
std::string LRaereplydata;
std::string LRaereplykeyword;

} // namespace

void sendAppleEventToProgram(LRStringRef, LRStringRef, LRStringRef, bool)
{
    LRresult->setText(LRStringRef("no such program"));
}

std::string requestFromProgram(LRStringRef, LRStringRef)
{
    // The caller learns of the failure from LRresult, as the returned text is merely empty.
    LRresult->setText(LRStringRef("no such program"));
    return std::string();
}

void setAppleEventReply(LRStringRef data, LRStringRef keyword, bool error)
{
    LRaereplydata.assign(data.view());
    // A given keyword wins; without one an error is filed under "errs" and normal data under
    // "----".
    LRaereplykeyword = keyword.length != 0 ? std::string(keyword.view()) : error ? "errs" : "----";
}

std::string getAppleEventData(LRStringRef, int)
{
    // No event ever reaches the engine.
    return "No current Apple event";
}

void doAsAlternateLanguage(LRStringRef, LRStringRef)
{
    LRresult->setText(LRStringRef("alternate language not found"));
}

void listAlternateLanguages(LRExecContext &ctxt)
{
    ctxt.copyText("", 0);
}
