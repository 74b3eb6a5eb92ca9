/*
 * Turns a text expression into key presses on the default stack, paced by the typing rate. Parsing
 * keeps the expression and a mask of modifier keys; running evaluates the text, puts the mask into
 * the global input state, then sends key down and key up one byte at a time with a wait after each
 * pair. The earlier modifier state has to come back on both ways out of the loop, finished or
 * aborted.
 */
#include "commands/LRType.h"

#include "core/LRErrorCodes.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRGlobalProperties.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRScanner.h"
#include "stacks/LRStack.h"
#include "system/LRSystem.h"

namespace {

// Control characters and 255 go as the keys of their own key codes;
// a line feed types Return.
constexpr uint32_t kFunctionKeys = 0xFF00;
constexpr unsigned char kLineFeed = 10, kReturn = 13;

// The key modifiers and their source while the command types.
struct LRSavedKeys {
    // The initialisers read the globals at construction, so the object must exist before exec
    // changes them.
    uint8_t modifiers = LRmodifiers;
    bool simulated = LRdisplay != nullptr && LRdisplay->modifiersFromEvent;

    void restore() const
    {
        LRinputstate.setModifiers(modifiers);
        if (LRdisplay != nullptr)
            LRdisplay->modifiersFromEvent = simulated;
    }
};

} // namespace

LRType::~LRType()
{
    delete text;
}

// "type" text ["with" modifier keys]
LRParseStatus LRType::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.parseExpression(false, true, text) != PS_NORMAL)
        return fail(E_TYPE_TEXT, sp);
    if (!skipWord(sp, "with"))
        return PS_NORMAL;
    return parseModifierKeys(sp, modifiers);
}

LRExecStatus LRType::exec(LRExecContext &ctxt)
{
    LRExecContext typed(ctxt);
    if (text->eval(typed) != ES_NORMAL)
        return fail(E_TYPE_TEXT_EVAL);
    typed.grabText();
    LRStack *stack = LRdefaultstack;
    if (stack == nullptr)
        return ES_NORMAL;
    LRSavedKeys saved;
    LRinputstate.setModifiers(uint8_t(modifiers));
    if (LRdisplay != nullptr)
        LRdisplay->modifiersFromEvent = true;
    stack->focusIn();
    double due = updateCurrentTime();
    for (uint32_t i = 0; i < typed.text.length; i++) {
        auto c = static_cast<unsigned char>(typed.text.ptr[i]);
        if (c < 32 || c == 255) {
            // Byte 9 becomes 0xFF09; a line feed, 10, is first turned into 13 and becomes 0xFF0D.
            uint32_t code = kFunctionKeys + (c == kLineFeed ? kReturn : c);
            stack->keyDown(LRStringRef(), code);
            stack->keyUp(LRStringRef(), code);
        } else {
            LRStringRef key(typed.text.ptr + i, 1);
            stack->keyDown(key, c);
            stack->keyUp(key, c);
        }
        // Due times add up from the start, so a slow key handler shortens the following waits; at
        // a rate of 200 the fifth wait ends 1.0 s after the start.
        due += LRtypingrate / 1000.0;
        double left = due - updateCurrentTime();
        if (LRdisplay != nullptr && LRdisplay->wait(left > 0 ? left : 0, false, false)) {
            saved.restore();
            return fail(E_TYPE_ABORTED);
        }
    }
    saved.restore();
    return ES_NORMAL;
}
