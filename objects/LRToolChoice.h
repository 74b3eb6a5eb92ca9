// Choosing the current tool, and the engine-wide colour settings as text.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRColor.h"

class LRExecContext;

// The tool names, indexed by tool number (0 to 26).
constexpr int LR_TOOL_COUNT = 27;
extern const char *const LRtoolnames[LR_TOOL_COUNT];
// The tool before the last change.
extern int LRoldtool;

// Sets the tool by number (not 0), or by the first three characters of the
// context's text (compared with case), in table order. A text that names
// no tool is error 61 at the position with the text. On a change the
// editing state a tool holds is reset and "newTool" goes to the context's
// object with the tool's name.
bool chooseTool(LRExecContext &ctxt, int tool, uint32_t line, uint32_t column);

// Replaces a colour and its name from the context's text; a text that is
// no colour is error 415 at the position and changes nothing.
bool setColorFromText(LRColor &color, std::string &name, LRExecContext &ctxt, uint32_t line,
                      uint32_t column);
bool setColorFromText(LRNamedColor &color, LRExecContext &ctxt, uint32_t line, uint32_t column);
// The colour's name when it has one, else "r,g,b" of the high bytes.
void colorToText(LRExecContext &ctxt, const std::string &name, const LRColor &color);
void colorToText(LRExecContext &ctxt, const LRNamedColor &color);
