// How stack files are read and written: the key of a scrambled stack and
// whether text is translated between character sets.
#pragma once

#include <cstdint>

#include "core/LRStateList.h"

#define LR_STACK_FILE_STATE_LIST(X)                                                                \
    X(const char *, LRstackkey, nullptr)                                                           \
    X(uint8_t, LRtranslatecharset, 0)

// Set per file by the stack reader: LRtranslatecharset translates the text
// of a file written with ISO-8859-1 to Mac Roman as it is read. LRstackkey is
// the key of the protected stack whose record is being read or written, or
// null: while it is set every string is scrambled as it is written and
// unscrambled as it is read.
LR_STATE_STRUCT(LRStackFileState, LR_STACK_FILE_STATE_LIST)
extern LRStackFileState &LRstackfilestate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRstackfilestate
LR_STACK_FILE_STATE_LIST(LR_STATE_NAME)
#undef LR_STATE_INSTANCE
