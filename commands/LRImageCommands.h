// The image commands: flip, rotate and crop. Without an image chunk flip
// and rotate act on the image being painted; crop does nothing.
#pragma once

#include "script/LRStatement.h"

class LRChunk;
class LRExpression;
class LRImage;

// The image operand shared by the three: a chunk that begins with "image"
// or "img", resolved to an image.
class LRImageCommand : public LRStatement {
public:
    ~LRImageCommand() override;

protected:
    // Parses the optional image chunk; false (with the code) when it begins
    // like one and does not parse.
    bool parseImage(LRScanner &sp, LRErrorCode code);
    // The image of the chunk: the not-found code when it does not resolve,
    // the not-image code when it is no image (or, with noFile, one showing
    // a referenced file); null after the error.
    LRImage *resolveImage(LRExecContext &ctxt, LRErrorCode notFound, LRErrorCode notImage, bool noFile);

    LRChunk *image = nullptr;
};

class LRFlip : public LRImageCommand {
public:
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    uint8_t direction = 0; // 1 horizontal, 2 vertical
};

class LRRotate : public LRImageCommand {
public:
    ~LRRotate() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *angle = nullptr;
};

class LRCrop : public LRImageCommand {
public:
    ~LRCrop() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *rectangle = nullptr;
};
