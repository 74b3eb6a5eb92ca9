// The select command: objects into the selection of the pointer tool, a
// text range of a field into its text selection, or "select empty" to
// clear both.
#pragma once

#include "script/LRStatement.h"

class LRChunk;

class LRSelect : public LRStatement {
public:
    ~LRSelect() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    // One chunk: an object joins the selection (the first replaces it); a
    // text range is selected in its field.
    LRExecStatus selectChunk(LRExecContext &ctxt, LRChunk *chunk, bool first);

    int position = 3;          // 3 the chunk itself, 1 after it, 4 before it
    bool text = false;         // "select text of": the object's whole text
    LRChunk *chunks = nullptr; // linked through next; none: select empty
};
