// The create command (also "new") and the delete command (also "clear").
// Built so far: creating cards, fields and buttons in the default stack and
// folders, and deleting objects, text chunks, variables, files and folders.
// Creating stacks, groups and the other controls and aliases, and deleting
// URLs and the selection parse and fail when run.
#pragma once

#include <cstdint>

#include "script/LRStatement.h"

class LRChunk;
class LRExpression;
class LRVariableRef;

class LRCreate : public LRStatement {
public:
    ~LRCreate() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    int kind = 0;                  // the chunk-word number of the object
    LRExpression *name = nullptr;
    LRChunk *container = nullptr;  // after "in"
    LRVariableRef *it = nullptr;
    LRExpression *folder = nullptr; // the folder form's path
    bool visible = true;
    bool built = true;             // a form the engine can run
};

class LRDelete : public LRStatement {
public:
    ~LRDelete() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExecStatus deletePath(LRExecContext &ctxt);

    LRChunk *chunks = nullptr;       // linked through next
    LRVariableRef *variable = nullptr; // the variable form
    LRExpression *path = nullptr;      // the file and folder forms
    bool isFolder = false;
    bool built = true;
};
