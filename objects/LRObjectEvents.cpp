// The base class's keyboard events and due pending messages: keys become
// script messages, and a due message that no handler takes runs as a
// statement.
#include <cstdio>
#include <string>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRKeyCodes.h"
#include "core/LRStackDepth.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "objects/LRGlobalProperties.h"
#include "core/LRMessageState.h"
#include "objects/LRObject.h"
#include "objects/LRPendingMessages.h"
#include "script/LRExecContext.h"
#include "script/LRParameter.h"
#include "stacks/LRCard.h"
#include "stacks/LREngineDialogs.h"
#include "stacks/LROpenStackList.h"

namespace {

// Modifier bits of LRmodifiers.
enum : uint8_t { MOD_SHIFT = 1, MOD_COMMAND = 2, MOD_OPTION = 4, MOD_CONTROL = 8 };

// Whether the due message is refused for nesting too deep, checked before
// it is sent with room for the frames of its sending. The errors name the
// message and the object it was for; a wait statement whose wait
// dispatched it ends and fails with them, else they are reported.
bool refuseTooDeep(LRObject *object, LRStringRef msg)
{
    constexpr uint64_t kSendingFrames = 4096;
    if (!LRcheckrecursion || LRstackbase == nullptr || stackDepth() + kSendingFrames <= LRrecursionlimit)
        return false;
    std::string longId = object->getLongId();
    LRexecerrors->add(E_RECURSION_LIMIT, 0, 0, msg);
    LRexecerrors->add(E_HANDLER_OF_OBJECT_FAILED, 0, 0, LRStringRef(longId));
    LRlockstate.setErrorObject(object);
    if (LRwaitstatementdepth != 0 && LRwaitstatementdepth == LRwaitdepth) {
        LRmessagestate.failWait(LRwaitdepth);
        LRdisplay->stopWait = true;
    } else {
        object->reportError();
    }
    return true;
}

bool handled(LRExecStatus stat)
{
    return stat == ES_NORMAL;
}

bool down(uint8_t modifier)
{
    return (LRmodifiers & modifier) != 0;
}

// The message of a named key (no parameter), or null.
const char *namedKeyMessage(uint32_t key)
{
    switch (key) {
    case KEY_TAB: return "tabKey";
    case KEY_RETURN: return "returnKey";
    case KEY_ENTER: return "enterKey";
    case KEY_ESCAPE: return "escapeKey";
    case KEY_BACKSPACE: return down(MOD_OPTION) ? "undoKey" : "backspaceKey";
    case KEY_DELETE: return down(MOD_SHIFT) ? "cutKey" : "deleteKey";
    case KEY_INSERT:
        return down(MOD_COMMAND) ? "copyKey" : down(MOD_SHIFT) ? "pasteKey" : nullptr;
    case KEY_OSF_COPY: return "copyKey";
    case KEY_OSF_CUT: return "cutKey";
    case KEY_OSF_PASTE: return "pasteKey";
    case KEY_OSF_UNDO: return "undoKey";
    case KEY_OSF_HELP: return "help";
    default: return nullptr;
    }
}

const char *arrowName(uint32_t key)
{
    switch (key) {
    case KEY_LEFT: return "left";
    case KEY_UP: return "up";
    case KEY_RIGHT: return "right";
    case KEY_DOWN: return "down";
    default: return nullptr;
    }
}

bool isNamedKey(uint32_t key)
{
    return key == KEY_TAB || key == KEY_RETURN || key == KEY_ENTER || key == KEY_ESCAPE ||
           key == KEY_BACKSPACE || key == KEY_DELETE || key == KEY_INSERT ||
           arrowName(key) != nullptr || (key >= KEY_OSF_COPY && key <= KEY_OSF_PASTE) ||
           key == KEY_OSF_UNDO || key == KEY_OSF_HELP;
}

// Command with c, v, x or z, unless the emacs bindings are on.
const char *commandKeyMessage(uint32_t key)
{
    if (!down(MOD_COMMAND) || LRemacskeybindings)
        return nullptr;
    switch (key | 0x20) {
    case 'c': return "copyKey";
    case 'v': return "pasteKey";
    case 'x': return "cutKey";
    case 'z': return "undoKey";
    default: return nullptr;
    }
}

// The character a key with a modifier reports.
std::string characterText(LRStringRef text, uint32_t key)
{
    if (key > 255)
        return std::to_string(key);
    if (text.empty() || (unsigned char)text.ptr[0] < 32 || down(MOD_COMMAND))
        return std::string(1, char(key));
    return std::string(text.view());
}

} // namespace

bool LRObject::keyDown(LRStringRef text, uint32_t key)
{
    return keyDownMessages(text, key, true);
}

bool LRObject::keyDownMessages(LRStringRef text, uint32_t key, bool tabMovesFocus)
{
    if (handled(messageWithText("rawKeyDown", LRStringRef(std::to_string(key)))))
        return true;
    if (key >= KEY_F1 && key <= KEY_F35) {
        if (handled(messageWithNumber("functionKey", int32_t(key - (KEY_F1 - 1)))))
            return true;
        return key == KEY_F1 && handled(messageWithText("help", text));
    }
    if (isNamedKey(key)) {
        if (const char *arrow = arrowName(key)) {
            if (handled(messageWithText("arrowKey", LRStringRef(arrow))))
                return true;
        } else if (const char *name = namedKeyMessage(key)) {
            if (handled(message(LRStringRef(name))) || paintSelectionKey(LRStringRef(name)))
                return true;
            if (key == KEY_TAB && tabMovesFocus) {
                LRCard *card = getCard(0);
                if (card != nullptr)
                    return down(MOD_SHIFT) ? card->focusPrevious(false) : card->focusNext(false);
            }
        }
    } else {
        const char *modified = down(MOD_COMMAND)   ? "commandKeyDown"
                               : down(MOD_OPTION)  ? "optionKeyDown"
                               : down(MOD_CONTROL) ? "controlKeyDown"
                                                   : nullptr;
        if (modified != nullptr) {
            // With no typed text only the space key reports the modifier.
            if (!text.empty() || key == ' ') {
                std::string character = characterText(text, key);
                if (handled(messageWithText(modified, LRStringRef(character))))
                    return true;
                // The accelerators of the buttons of the open stacks, and
                // the command keys of the menu bar's items.
                if (LRstacks != nullptr && LRstacks->handleAccelerator(key))
                    return true;
                if (down(MOD_COMMAND) && key < 256 && LRdisplay != nullptr &&
                    LRdisplay->pickMenuKey(getStack(), char(key)))
                    return true;
            }
        } else if (!text.empty() && handled(messageWithText("keyDown", text))) {
            return true;
        }
    }
    if (const char *name = commandKeyMessage(key))
        if (handled(message(LRStringRef(name))) || paintSelectionKey(LRStringRef(name)))
            return true;
    // Menu keys act on an open menu, and menus cannot open yet.
    return false;
}

bool LRObject::keyUp(LRStringRef text, uint32_t key)
{
    if (handled(messageWithText("rawKeyUp", LRStringRef(std::to_string(key)))))
        return true;
    unsigned char c = text.empty() ? 0 : (unsigned char)text.ptr[0];
    return c >= 32 && c != 127 && handled(messageWithText("keyUp", text));
}

namespace {

// The text as a literal of the script language: quoted runs, with the
// quote and the control characters joined in through numToChar, so that
// no part of it is read as script.
std::string quotedLiteral(std::string_view text)
{
    std::string out;
    bool open = false;
    for (unsigned char c : text) {
        if (c >= 32 && c != '"' && c != 127) {
            if (!open) {
                if (!out.empty())
                    out += " & ";
                out += '"';
                open = true;
            }
            out += char(c);
            continue;
        }
        if (open) {
            out += '"';
            open = false;
        }
        if (!out.empty())
            out += " & ";
        out += "numToChar(" + std::to_string(c) + ")";
    }
    if (open)
        out += '"';
    return out.empty() ? std::string("empty") : out;
}

} // namespace

void LRObject::timer(LRStringRef msg, LRParameter *params)
{
    if (msg.ptr == LRidlemessage) {
        if ((scriptInfo & SI_IDLE) == 0)
            return;
        if (message(msg, nullptr, true, true) == ES_ERROR) {
            reportError();
            return;
        }
        LRpendingmessages.addTimer(this, LRidlemessage, int32_t(LRidlerate));
        return;
    }
    if (msg.view() != "errorDialog" && refuseTooDeep(this, msg))
        return;
    bool posted = LRpostedmessage != 0;
    LRmessagestate.setMessagePassed(0);
    LRExecStatus stat = message(msg, params, true, true);
    if (posted && msg.view() == "errorDialog" && (stat == ES_NOT_HANDLED || LRmessagepassed)) {
        // Nothing handled the error the engine queued: the engine shows it.
        std::string texts[2];
        LRParameter *p = params;
        for (std::string &t : texts) {
            LRExecContext value(this, nullptr, nullptr);
            if (p != nullptr && p->eval(value) == ES_NORMAL && (value.format == VF_TEXT || value.format == VF_BOTH))
                t = value.text.view();
            p = p != nullptr ? p->next : nullptr;
        }
        showEngineErrorDialog(texts[0], texts[1]);
    } else if (stat == ES_NOT_HANDLED && !LRmessagepassed) {
        std::string statement(msg.view());
        if (params != nullptr) {
            LRExecContext value(this, nullptr, nullptr);
            if (params->eval(value) == ES_NORMAL) {
                if (value.format == VF_NUMBER)
                    value.numberToText();
                std::string_view text = value.format == VF_TEXT || value.format == VF_BOTH
                                            ? value.text.view()
                                            : std::string_view();
                // A message the engine queued carries outside text: it
                // goes in as a literal. A script's send keeps its words.
                statement += " ";
                statement += posted ? quotedLiteral(text) : std::string(text);
            }
        }
        runScriptText(LRStringRef(statement));
    } else if (stat == ES_ERROR && msg.view() != "errorDialog") {
        reportError();
    }
}
