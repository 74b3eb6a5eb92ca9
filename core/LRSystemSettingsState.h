// The engine settings of the paint and graphic tools, beep and sound
// recording, the debugger, and files, processes, the network and printing,
// each a member named after its property.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/LRStateList.h"

// Forward declarations are enough here because the structs and rows below hold only pointers to
// these classes; code that reaches into an object needs the full class.
class LRObject;
class LRStack;

// A breakpoint: a line of an object's script.
struct LRBreakpointEntry {
    // Compared by address, so two breakpoints are equal only when they name the very same object
    // and the same line. The entry does not own the object: emptying the list drops entries and
    // leaves the objects alone.
    LRObject *object;
    uint32_t line;

    // Comparing two settings structs ends in the == of std::vector, which compares entries through
    // this operator; without it the operator== made by LR_STATE_STRUCT would not compile.
    bool operator==(const LRBreakpointEntry &) const = default;
};
// A watched variable of a handler, with the condition that stops on it.
struct LRWatchedVariable {
    LRObject *object;
    // Held by value, so an entry stays readable after the strings it was made from are gone, and
    // dropping the entry frees these texts.
    std::string handler, variable, condition;

    // Exact, member by member: the same variable watched with a different condition counts as a
    // different entry.
    bool operator==(const LRWatchedVariable &) const = default;
};

// Each row becomes a member, a step of reset(), a term of operator== and an engine-wide name.
// X(int16_t, LRpolysides, 4) gives a member starting at 4, a reset that swaps in a fresh 4, a
// comparison with the other struct's LRpolysides, and a reference called LRpolysides. A type or
// default with a bare comma would split into extra macro arguments. A // comment between rows
// would swallow the rows after it, since the backslashes join the lines first. The space ending
// "raw " is part of the value and makes it four characters long.
#define LR_SYSTEM_SETTINGS_STATE_LIST(X)                                                           \
    X(uint32_t, LRbrush, 108)                                                                      \
    X(uint32_t, LReraser, 102)                                                                     \
    X(uint32_t, LRspray, 134)                                                                      \
    X(std::string, LRbrushcolorname, {})                                                           \
    X(std::string, LRpencolorname, {})                                                             \
    X(uint32_t, LRbrushpattern, 136)                                                               \
    X(uint32_t, LRpenpattern, 136)                                                                 \
    X(uint8_t, LRfilled, 0)                                                                        \
    X(uint8_t, LRcentered, 0)                                                                      \
    X(uint8_t, LRmultiple, 0)                                                                      \
    X(uint8_t, LRroundends, 0)                                                                     \
    X(int16_t, LRlinesize, 0)                                                                      \
    X(int16_t, LRmultispace, 1)                                                                    \
    X(int16_t, LRpolysides, 4)                                                                     \
    X(int16_t, LRslices, 16)                                                                       \
    X(int16_t, LRroundradius, 15)                                                                  \
    X(int16_t, LRstartangle, 0)                                                                    \
    X(int16_t, LRarcangle, 360)                                                                    \
    X(std::vector<uint8_t>, LRdashes, {})                                                          \
    X(int16_t, LRjpegquality, 100)                                                                 \
    X(int16_t, LRsoundchannel, 0)                                                                  \
    X(std::string, LRplaydestination, "internal")                                                  \
    X(uint8_t, LRdontuseqt, 0)                                                                     \
    X(uint8_t, LRdontuseqteffects, 0)                                                              \
    X(double, LRrecordrate, 22.05)                                                                 \
    X(int16_t, LRrecordchannels, 1)                                                                \
    X(int16_t, LRrecordsamplesize, 8)                                                              \
    X(std::string, LRrecordcompression, "raw ")                                                    \
    X(std::string, LRrecordinput, "dflt")                                                          \
    X(uint8_t, LRrecordformat, 13)                                                                 \
    X(uint8_t, LRtraceabort, 0)                                                                    \
    X(uint8_t, LRtracereturn, 0)                                                                   \
    X(int16_t, LRtracedelay, 500)                                                                  \
    X(LRStack *, LRtracestack, nullptr)                                                            \
    X(std::vector<LRBreakpointEntry>, LRbreakpoints, {})                                           \
    X(uint8_t, LRhasbreakpoints, 0)                                                                \
    X(std::vector<LRWatchedVariable>, LRwatchedvariables, {})                                      \
    X(std::string, LRftpproxy, {})                                                                 \
    X(std::string, LRhttpproxy, {})                                                                \
    X(std::string, LRhttpheaders, {})                                                              \
    X(std::string, LRsslcertificates, {})                                                          \
    X(uint16_t, LRftpproxyport, 0)                                                                 \
    X(uint16_t, LRhttpproxyport, 0)                                                                \
    X(uint8_t, LRdontusens, 0)                                                                     \
    X(uint8_t, LRsystemfileselector, 1)                                                            \
    X(uint8_t, LRsystemcolorselector, 1)

// LRhasbreakpoints says whether LRbreakpoints has any (set with it), so
// that a statement tests the debugger with two bytes.
// Reset empties the texts, the dashes and the debugger's lists and forgets
// the trace stack.
LR_STATE_STRUCT(LRSystemSettingsState, LR_SYSTEM_SETTINGS_STATE_LIST)
extern LRSystemSettingsState &LRsystemsettings; // a part of the engine state (engine/LREngineState.h)
// LR_STATE_NAME picks this name up when the list is expanded, not where that macro is defined, so
// it has to be set before the next line and undefined after it, leaving the next state header free
// to name its own instance.
#define LR_STATE_INSTANCE LRsystemsettings
// The names are references into the struct, so after LRlinesize = 3 the member reads 3 too, and
// reset() and operator== see the change. They are inline so that many source files can include
// this header and still share one definition of each.
LR_SYSTEM_SETTINGS_STATE_LIST(LR_STATE_NAME)
#undef LR_STATE_INSTANCE
