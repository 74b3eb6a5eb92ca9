// The import command: an object made from a file. Audio clips are read
// here; the other formats parse and are not built yet.
#pragma once

#include "script/LRStatement.h"

class LRChunk;
class LRExpression;

class LRImport : public LRStatement {
public:
    ~LRImport() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExecStatus importAudioClip(LRExecContext &ctxt, LRStringRef path);

    uint16_t format = 0;
    LRExpression *fileName = nullptr;  // for a snapshot: the rectangle
    LRExpression *maskName = nullptr;  // for a snapshot: the window
    LRExpression *display = nullptr;   // snapshot only
    LRChunk *destination = nullptr;
};
