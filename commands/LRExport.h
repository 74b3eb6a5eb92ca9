// The export command: an image, or a new snapshot of the screen, written
// to a file or into a container as GIF, JPEG, PNG or PPM, with an optional
// PBM mask file.
#pragma once

#include <string>

#include "script/LRStatement.h"

class LRChunk;
class LRExpression;
class LRImage;

class LRExport : public LRStatement {
public:
    ~LRExport() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRParseStatus parseSnapshot(LRScanner &sp);
    // The image to write: the chunk's, a new snapshot (owned is set), the
    // first selected object or the last image of the current card; null
    // after an error.
    LRImage *findImage(LRExecContext &ctxt, bool &owned);
    LRExecStatus writeImage(LRExecContext &ctxt, LRImage *image);

    uint16_t outputFormat = 0;
    uint16_t sourceFormat = 0;
    LRExpression *rectangle = nullptr;
    LRExpression *window = nullptr;
    LRExpression *display = nullptr;
    LRExpression *fileName = nullptr;
    LRExpression *maskName = nullptr;
    LRChunk *image = nullptr;
    LRChunk *container = nullptr;
};
