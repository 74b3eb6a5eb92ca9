// The word that tells the interpreter's fast paths whether they may run.
// With CG_GENERAL_PATH set, every call and statement takes the general
// path: expressions are evaluated, conditions made into values and read
// as booleans, parameters bound through contexts, handlers found along
// the message path and frames made afresh, so that what the fast paths
// give can be checked against it. The build option LR_GENERAL_PATH sets
// the bit for good; otherwise it is set when the environment variable
// LR_GENERAL_PATH is there and does not begin with 0 (read once, when the
// program starts, and taken out of the environment), and setGeneralPath
// changes it (the differential fuzz target runs each program both ways).
// Scripts compiled on the general path know no value without evaluating
// it (knownOrNone, script/LRExpression.h).
#pragma once

#include <cstdint>

enum LRCallGateBit : uint32_t {
    CG_GENERAL_PATH = 0x1,
};

extern uint32_t LRcallgate;

inline bool generalPath()
{
    return (LRcallgate & CG_GENERAL_PATH) != 0;
}

// Sets or clears CG_GENERAL_PATH (a build with LR_GENERAL_PATH keeps it set).
void setGeneralPath(bool on);
