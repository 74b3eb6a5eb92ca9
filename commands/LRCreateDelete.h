// The create command (also "new") and the delete command (also "clear").
// Built so far: creating stacks, cards, groups, backgrounds, fields and
// buttons and folders, and deleting objects, text chunks, variables, files,
// folders and URLs. Creating the other controls and aliases, and deleting
// the selection parse and fail when run.
#pragma once

#include <cstdint>
#include <string>

#include "script/LRStatement.h"

class LRChunk;
class LRExpression;
class LRObject;
class LRVariableRef;

class LRCreate : public LRStatement {
public:
    ~LRCreate() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRParseStatus parseAlias(LRScanner &sp);
    LRExecStatus createAliasFile(LRExecContext &ctxt);
    LRExecStatus createStack(LRExecContext &ctxt);
    // Names the new object when a name was given and reports its long id.
    LRExecStatus nameAndReport(LRExecContext &ctxt, LRObject *made);

    int kind = 0;                  // the chunk-word number of the object
    LRExpression *name = nullptr;
    LRChunk *container = nullptr;  // after "in"
    LRVariableRef *it = nullptr;
    LRExpression *folder = nullptr; // the path of the folder or alias form
    LRExpression *target = nullptr; // the alias form's target
    bool visible = true;
};

class LRDelete : public LRStatement {
public:
    ~LRDelete() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExecStatus deletePath(LRExecContext &ctxt);
    LRExecStatus deleteUrl(LRExecContext &ctxt);
    // Deletes the file (closing it first) or the empty folder; the result
    // says whether it went.
    static void removeFileOrFolder(const std::string &name, bool folder);

    LRChunk *chunks = nullptr;       // linked through next
    LRVariableRef *variable = nullptr; // the variable form
    LRExpression *path = nullptr;      // the file and folder forms
    bool isFolder = false;
    bool isUrl = false;
    bool selection = false;            // no operand: the selected objects
};
