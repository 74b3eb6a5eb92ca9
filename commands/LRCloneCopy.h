// The clone, copy, cut and paste commands: copies of stacks, cards and
// controls, made in place or through the engine's clipboard.
#pragma once

#include "script/LRStatement.h"

class LRChunk;
class LRExpression;
class LRObject;
class LRVariableRef;

class LRClone : public LRStatement {
public:
    ~LRClone() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    // The copy (or, for kinds that are not copied, the object itself);
    // null after an error.
    LRObject *makeCopy(LRExecContext &ctxt, LRObject *source, LRExecStatus &stat);

    LRChunk *object = nullptr;
    LRExpression *name = nullptr;
    LRVariableRef *it = nullptr;
};

class LRCopy : public LRStatement {
public:
    ~LRCopy() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExecStatus copyTo(LRExecContext &ctxt);

    LRChunk *objects = nullptr;  // linked through next; none: the selection
    LRChunk *destination = nullptr;
    LRVariableRef *it = nullptr;
};

// A command over object chunks joined by "and" (none: the selection).
class LRChunkListStatement : public LRStatement {
public:
    ~LRChunkListStatement() override;
    LRParseStatus parse(LRScanner &sp) override;

protected:
    LRChunk *objects = nullptr; // linked through next
};

class LRCut : public LRChunkListStatement {
public:
    LRExecStatus exec(LRExecContext &ctxt) override;
};

class LRPaste : public LRStatement {
public:
    ~LRPaste() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRVariableRef *it = nullptr;
};

// The object a chunk designates and the id of the card it was found on,
// looked up quietly; null when there is none.
LRObject *resolveObject(LRChunk *chunk, LRExecContext &ctxt, uint32_t &cardId);

// Reads object chunks joined by "and" (none when the line ends or they do
// not parse: the scanner is put back and the list is empty).
void parseChunkList(LRScanner &sp, LRChunk *&list);
void deleteChunkList(LRChunk *&list);
