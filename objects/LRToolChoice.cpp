/*
 * Switches the current tool and converts colour settings to and from script text. A tool choice is
 * validated first, then stored, then the editing state tied to other tools is reset, and last the
 * running object is told, so a handler sees the new tool in place. Colours are parsed completely
 * before the old one is released, which keeps the previous setting when the text is refused.
 */
#include "objects/LRToolChoice.h"

#include <cstdio>
#include <cstring>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "images/LRImage.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRObject.h"
#include "objects/LRPropertyValues.h"
#include "objects/LRSelection.h"
#include "objects/LRUndoList.h"
#include "script/LRExecContext.h"
#include "stacks/LRStack.h"

// The position is the tool number, used for lookup in both directions, so an entry cannot move
// without changing what the numbers mean.
const char *const LRtoolnames[LR_TOOL_COUNT] = {
    "undefined", "browse",  "brush",    "bucket",    "button",          "curve",
    "dropper",   "eraser",  "field",    "graphic",   "help",            "image",
    "lasso",     "line",    "oval",     "pencil",    "pointer",         "polygon",
    "rectangle", "regular polygon", "rounded rectangle", "scrollbar",    "player",
    "browser",   "select",  "spray",    "text",
};

int LRoldtool = T_BROWSE;

namespace {

// The tool whose name starts with the first three characters of the text.
int toolByName(LRStringRef text)
{
    // The comparison reads three characters, so shorter text cannot name a tool.
    if (text.length < 3)
        return -1;
    // The lowest number wins on a shared prefix: "bro" gives browse, 1, and not browser, 23.
    for (int i = 0; i < LR_TOOL_COUNT; i++)
        if (strncmp(LRtoolnames[i], text.ptr, 3) == 0)
            return i;
    return -1;
}

// What a change of tool resets: the selection (kept for the pointer), the
// text focus of a field its stack no longer edits with browse, and the
// cursor of the running object's stack.
void resetForTool(LRExecContext &ctxt)
{
    // The undo list empties and the painted image's pixels are stored.
    if (LRundolist != nullptr)
        LRundolist->clear();
    // LRtool already holds the new tool here, so these tests ask what is being switched to, not
    // what is being left.
    if (LRtool != T_SELECT && LRselectimage != nullptr)
        LRselectimage->endSelection();
    if (LRpaintimage != nullptr)
        LRpaintimage->flushEdits();
    if (LRtool != T_POINTER && LRselection != nullptr)
        LRselection->clear(true);
    if (LRactivefield != nullptr) {
        LRStack *stack = LRactivefield->getStack();
        if (stack != nullptr && stack->getTool(LRactivefield) != T_BROWSE)
            stack->focusOut();
    }
    // With no running object, the default stack gets the cursor reset.
    LRStack *stack = ctxt.object != nullptr ? ctxt.object->getStack() : LRdefaultstack;
    if (stack != nullptr)
        stack->resetCursor(false);
    // Idle messages restart and menu bars update once stacks have windows.
}

} // namespace

bool chooseTool(LRExecContext &ctxt, int tool, uint32_t line, uint32_t column)
{
    LRoldtool = LRtool;
    // Zero means the tool is named by the context's text; any other value must be a valid tool
    // number.
    if (tool != 0) {
        if (tool < 0 || tool >= LR_TOOL_COUNT) {
            execFailure(E_TOOL_BAD, line, column, propertyValueText(ctxt));
            return false;
        }
        // A choice by number leaves the tool's name in the context as its text.
        answerText(ctxt, LRtoolnames[tool]);
    } else {
        LRStringRef text = propertyValueText(ctxt);
        tool = toolByName(text);
        if (tool < 0) {
            execFailure(E_TOOL_BAD, line, column, text);
            return false;
        }
    }
    // Choosing the current tool again succeeds without a reset or a message, so the undo list and
    // selection survive.
    if (tool == LRtool)
        return true;
    // Must come before resetForTool, which decides by LRtool what to keep.
    LRtool = tool;
    resetForTool(ctxt);
    if (ctxt.object != nullptr)
        ctxt.object->messageWithText("newTool", LRStringRef(LRtoolnames[tool]));
    return true;
}

bool setColorFromText(LRColor &color, std::string &name, LRExecContext &ctxt, uint32_t line,
                      uint32_t column)
{
    LRStringRef text = propertyValueText(ctxt);
    LRColor parsed;
    char *parsedName = nullptr;
    if (!LRDisplay::parseColor(text, parsed, parsedName)) {
        // The name is an array this function must delete on both paths; deleting null does
        // nothing.
        delete[] parsedName;
        execFailure(E_NOT_A_COLOR, line, column, text);
        return false;
    }
    parsed.flags = 7;
    // The old colour is given back only now that the new one is known to be good. Without a
    // display the colour is stored unallocated.
    if (LRdisplay != nullptr) {
        LRdisplay->freeColor(color);
        LRdisplay->allocColor(parsed, false);
    }
    color = parsed;
    // An empty name makes colorToText write the numbers instead.
    name = parsedName != nullptr ? parsedName : "";
    delete[] parsedName;
    return true;
}

bool setColorFromText(LRNamedColor &color, LRExecContext &ctxt, uint32_t line, uint32_t column)
{
    return setColorFromText(color.color, color.name, ctxt, line, column);
}

void colorToText(LRExecContext &ctxt, const std::string &name, const LRColor &color)
{
    if (!name.empty()) {
        answerText(ctxt, name);
        return;
    }
    char text[32];
    // The shift keeps the high byte, so 0xFFFF becomes 255 and white reads "255,255,255".
    int n = snprintf(text, sizeof text, "%d,%d,%d", color.red >> 8, color.green >> 8,
                     color.blue >> 8);
    ctxt.copyText(text, uint32_t(n));
}

void colorToText(LRExecContext &ctxt, const LRNamedColor &color)
{
    colorToText(ctxt, color.name, color.color);
}
