// The import command: an object made from a file (an image, an EPS
// object, an audio clip or a HyperCard stack) or from a snapshot of the
// screen.
#pragma once

#include <string>

#include "script/LRKeywordLists.h"
#include "script/LRStatement.h"

class LRChunk;
class LRExpression;
class LRStack;
struct LRRect;
struct LRStream;

// The snapshot's rectangle text (left, top, right, bottom) and window id
// text, each may be empty; false when one given is not one. Without a
// rectangle the area is at -1, -1 and empty.
bool snapshotOperands(const std::string &rectText, const std::string &windowText, LRRect &area,
                      uint32_t &windowId);

class LRImport : public LRStatement {
public:
    ~LRImport() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExecStatus importAudioClip(LRExecContext &ctxt, LRStringRef path);
    LRExecStatus importVideoClip(LRStringRef path);
    template <class Clip>
    LRExecStatus importClip(LRStringRef path, Clip *clip, bool (Clip::*read)(LRStringRef, LRStream *),
                            void (LRStack::*add)(Clip *));
    LRExecStatus importSnapshot(LRExecContext &ctxt, const std::string &rectText, const std::string &windowText);
    LRExecStatus importImage(LRExecContext &ctxt, const std::string &path, LRStream *file,
                             const std::string &maskPath);
    LRExecStatus importEPS(const std::string &path, LRStream *file);
    LRExecStatus importStack(const std::string &path, LRStream *file);

    uint16_t format = 0;
    LRExpression *fileName = nullptr;  // for a snapshot: the rectangle
    LRExpression *maskName = nullptr;  // for a snapshot: the window
    LRExpression *display = nullptr;   // snapshot only
    LRChunk *destination = nullptr;
};
