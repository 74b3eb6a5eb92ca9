#include "objects/LRObject.h"

#include <cstdio>
#include <cstring>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRScriptList.h"
#include "script/LRExecContext.h"
#include "script/LRHandlerTable.h"
#include "script/LRParameter.h"
#include "script/LRVariable.h"
#include "stacks/LRStack.h"

LRObject *LRtarget = nullptr;
uint8_t LRdynamicpath = 0;
uint16_t LRtrydepth = 0;
uint8_t LRmessagemessages = 0;
uint8_t LRfreescripts = 1;
int16_t LRdebugcontext = -1;
uint32_t LRidlerate = 200;
uint8_t LRmessagepassed = 0;

bool recursionTooDeep()
{
    // The depth of the machine stack used since start-up, measured before
    // it can overflow.
    char here = 0;
    if (!LRcheckrecursion || LRstackbase == nullptr)
        return false;
    uintptr_t a = uintptr_t(LRstackbase), b = uintptr_t(&here);
    return (a > b ? a - b : b - a) > LRrecursionlimit;
}

static const char *const kHandlerKindNames[] = {"", "message", "function", "getprop", "setprop"};

LRObject::LRObject(const LRObject &other)
    : LRListNode(other), id(0), owner(other.owner), name(other.name), flags(other.flags),
      script(other.script)
{
}

LRObject::~LRObject()
{
    if (LRdisplay != nullptr)
        LRdisplay->cancelMessages(this, nullptr);
    markScriptListEntryRemoved(this, LRfrontscripts);
    markScriptListEntryRemoved(this, LRbackscripts);
    if (LRtarget == this)
        LRtarget = nullptr;
    if (LRerrorobject == this)
        LRerrorobject = nullptr;
    delete hlist;
}

LRStack *LRObject::getStack()
{
    return owner != nullptr ? owner->getStack() : nullptr;
}

LRCard *LRObject::getCard(uint32_t cardId)
{
    return owner != nullptr ? owner->getCard(cardId) : nullptr;
}

std::string LRObject::getLongId() const
{
    std::string text = std::string(getTypeName()) + " id " + std::to_string(id);
    if (owner != nullptr)
        text += " of " + owner->getLongId();
    return text;
}

void LRObject::setScript(std::string text)
{
    delete hlist;
    hlist = nullptr;
    script = std::move(text);
    scriptInfo = 0;
    setFlag(F_SCRIPT, !script.empty());
}

void LRObject::setMessagesEnabled(bool on)
{
    state = on ? (state & ~CS_NO_MESSAGES) : (state | CS_NO_MESSAGES);
}

bool LRObject::parseScript(bool report)
{
    if (scriptInfo & SI_FAILED)
        return false;
    if (script.empty() || owner == nullptr) {
        scriptInfo = 0;
        return true;
    }
    if (hlist != nullptr)
        return true;
    scriptInfo = 0;
    LRHandlerTable *table = new LRHandlerTable;
    if (table->parse(this, script.c_str()) != PS_NORMAL) {
        delete table;
        scriptInfo |= SI_FAILED;
        if (report) {
            std::string longId = getLongId();
            LRparseerrors->add(1, 0, 0, LRStringRef(longId));
            std::string errors(LRparseerrors->getText().view());
            messageWithText("scriptParsingError", LRStringRef(errors));
            LRparseerrors->clear();
        }
        return false;
    }
    hlist = table;
    LRHandler *h;
    if (hlist->findHandler(HK_MESSAGE, LRStringRef("idle"), h) == ES_NORMAL)
        scriptInfo |= SI_IDLE;
    if (hlist->findHandler(HK_MESSAGE, LRStringRef("mouseWithin"), h) == ES_NORMAL)
        scriptInfo |= SI_MOUSE_WITHIN;
    if (hlist->findHandler(HK_MESSAGE, LRStringRef("mouseStillDown"), h) == ES_NORMAL)
        scriptInfo |= SI_MOUSE_STILL_DOWN;
    return true;
}

LRExecStatus LRObject::handle(LRHandlerKind kind, LRStringRef msg, LRParameter *params, bool pass,
                              bool cardLevel)
{
    parseScript(true);

    if (recursionTooDeep()) {
        LRexecerrors->addAt(2, 0, 0);
        LRerrorobject = this;
        return ES_ERROR;
    }

    LRExecStatus stat = ES_NOT_HANDLED;
    LRHandler *handler = nullptr;
    if (hlist != nullptr && hlist->findHandler(kind, msg, handler) == ES_NORMAL) {
        if (LRmessagemessages)
            sendMessageNotice(kind, msg, true);
        if (++nesting == 255)
            LRfreescripts = 0;
        LRExecContext ctxt(this, hlist, handler);
        stat = handler->exec(ctxt, params);
        if (stat == ES_ERROR) {
            std::string longId = getLongId();
            LRexecerrors->add(353, 0, 0, LRStringRef(longId));
        }
        nesting--;
    }
    if (pass && owner != nullptr && (stat == ES_PASS || stat == ES_NOT_HANDLED)) {
        LRExecStatus ownerStat = owner->handle(kind, msg, params, pass, cardLevel);
        stat = (stat == ES_PASS && ownerStat == ES_NOT_HANDLED) ? ES_PASS : ownerStat;
    }
    if (stat == ES_ERROR && LRerrorobject == nullptr)
        LRerrorobject = this;
    return stat;
}

LRExecStatus LRObject::message(LRStringRef msg, LRParameter *params, bool setTarget, bool scriptSend)
{
    LRStack *stack = getStack();
    if (LRlockmessages || LRexittop || (state & CS_NO_MESSAGES) || owner == nullptr)
        return ES_NOT_HANDLED;
    // Only the browse tool exists so far: engine sends pass disabled objects by.
    if (getFlag(F_DISABLED) && !scriptSend)
        return ES_NOT_HANDLED;

    LRStack *oldDefault = LRdefaultstack;
    LRObject *oldTarget = LRtarget;
    if (setTarget) {
        if (stack != nullptr)
            LRdefaultstack = stack;
        LRtarget = this;
    }
    uint8_t oldDynamic = LRdynamicpath;
    LRdynamicpath = 0;

    LRExecStatus stat;
    if (LRdisplay != nullptr && LRdisplay->checkAbortKey()) {
        LRerrorobject = this;
        stat = ES_ERROR;
    } else {
        LRdebugcontext = -1;
        stat = sendToFrontScripts(HK_MESSAGE, msg, params);
        if (stat == ES_NOT_HANDLED || stat == ES_PASS) {
            bool cardLevel = getType() == CT_CARD ||
                             (getType() != CT_GROUP && owner->getType() == CT_CARD);
            stat = handle(HK_MESSAGE, msg, params, true, cardLevel);
        }
    }

    LRtarget = oldTarget;
    LRdynamicpath = oldDynamic;
    if (!(scriptSend && setTarget && stack != nullptr && LRdefaultstack != stack))
        LRdefaultstack = oldDefault;

    if (stat != ES_ERROR || LRsuppresserrors > 0 || LRtrydepth > 0) {
        if (!scriptSend && stat != ES_ERROR && LRresult != nullptr)
            LRresult->clear(false);
        return stat;
    }
    // Errors of script sends stay in the list for the sending statement.
    if (!scriptSend)
        reportError();
    return ES_ERROR;
}

static LRExecStatus sendWithTexts(LRObject *target, const char *msg, const LRStringRef *texts, int n)
{
    LRParameter params[2];
    for (int i = 0; i < n; i++) {
        params[i].setText(texts[i]);
        if (i + 1 < n)
            params[i].next = &params[i + 1];
    }
    LRExecStatus stat = target->message(LRStringRef(msg), &params[0], true, false);
    for (int i = 0; i < n; i++)
        params[i].next = nullptr; // the array owns the records, not the chain
    return stat;
}

LRExecStatus LRObject::messageWithText(const char *msg, LRStringRef text)
{
    return sendWithTexts(this, msg, &text, 1);
}

LRExecStatus LRObject::messageWithTwoTexts(const char *msg, LRStringRef a, LRStringRef b)
{
    LRStringRef texts[2] = {a, b};
    return sendWithTexts(this, msg, texts, 2);
}

// Without an interface errors are reported on standard error, with the
// position of the first execution error; the report clears the lists, so
// the next failure reports its own position.
static void printExecutionError()
{
    uint16_t line, column;
    LRexecerrors->getFirstPosition(line, column);
    fprintf(stderr, "%s: Script execution error at line %d, column %d\n", LRcommandname, int(line),
            int(column));
    LRparseerrors->clear();
    LRexecerrors->clear();
}

void LRObject::reportError()
{
    if (LRnoui) {
        printExecutionError();
        return;
    }
    if (!LRparseerrors->isEmpty()) {
        std::string longId = (LRerrorobject != nullptr ? LRerrorobject : this)->getLongId();
        LRparseerrors->add(1, 0, 0, LRStringRef(longId));
    }
    if (LRerrorobject == nullptr)
        LRerrorobject = this;
    std::string parseText(LRparseerrors->getText().view());
    LRparseerrors->clear();
    std::string execText(LRexecerrors->getText().view());
    LRObject *target = LRerrordialogtarget != nullptr ? LRerrordialogtarget : LRerrorobject;
    auto copy = [](const std::string &t) {
        char *c = new char[t.size() + 1];
        memcpy(c, t.c_str(), t.size() + 1);
        return c;
    };
    LRdisplay->postMessage(target, copy("errorDialog"), copy(execText), copy(parseText));
    LRexecerrors->clear();
    LRerrorobject = nullptr;
}

void LRObject::redraw(const LRRect &, bool)
{
    fprintf(stderr, "Object: ERROR tried to redraw object %s\n", name.c_str());
}

void LRObject::timer(const char *msg, LRParameter *params)
{
    if (msg == LRidlemessage) {
        if ((scriptInfo & SI_IDLE) == 0)
            return;
        if (message(LRStringRef(msg), nullptr, true, true) == ES_ERROR) {
            reportError();
            return;
        }
        LRdisplay->addTimer(this, LRidlemessage, int32_t(LRidlerate));
        return;
    }
    LRmessagepassed = 0;
    LRExecStatus stat = message(LRStringRef(msg), params, true, true);
    if (stat == ES_NOT_HANDLED && !LRmessagepassed) {
        std::string statement(msg);
        if (params != nullptr) {
            LRExecContext value(this, nullptr, nullptr);
            if (params->eval(value) == ES_NORMAL) {
                if (value.format == VF_NUMBER)
                    value.numberToText();
                statement += " ";
                statement.append(value.text.view());
            }
        }
        runScriptText(LRStringRef(statement));
    } else if (stat == ES_ERROR && strcmp(msg, "errorDialog") != 0) {
        reportError();
    }
}

void LRObject::sendMessageNotice(LRHandlerKind kind, LRStringRef msg, bool handled)
{
    LRmessagemessages = 0;
    LRExecContext saved(nullptr, nullptr, nullptr);
    LRresult->fetch(saved, false);
    saved.grabText();
    messageWithTwoTexts(handled ? "messageHandled" : "messageNotHandled",
                        LRStringRef(kHandlerKindNames[kind]), msg);
    LRresult->set(saved, LRStringRef(), false, false, false);
    LRmessagemessages = 1;
}

bool LRObject::runScriptText(LRStringRef text)
{
    std::string wrapped = "on message\n" + std::string(text.view()) + "\nend message\n";
    LRHandlerTable table;
    LRsuppresserrors++;
    LRParseStatus parsed = table.parse(this, wrapped.c_str());
    LRsuppresserrors--;
    if (parsed != PS_NORMAL)
        return false;
    LRObject *oldTarget = LRtarget;
    LRtarget = this;
    LRHandler *handler = nullptr;
    LRExecStatus stat = ES_ERROR;
    if (table.findHandler(HK_MESSAGE, LRStringRef("message"), handler) == ES_NORMAL) {
        LRExecContext ctxt(this, &table, handler);
        uint8_t oldLock = LRlockerrors;
        LRlockerrors = 1;
        stat = handler->exec(ctxt, nullptr);
        LRlockerrors = oldLock;
    }
    LRtarget = oldTarget;
    if (stat == ES_NORMAL)
        return true;
    LRexecerrors->clear();
    return false;
}
