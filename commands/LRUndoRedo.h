// The undo, redo and revert commands: undo takes back the last edit from
// the undo list, redo is accepted and changes nothing, revert reads the
// top stack's main stack again from its file.
#pragma once

#include "script/LRStatement.h"

class LRUndo : public LRStatement {
public:
    LRExecStatus exec(LRExecContext &ctxt) override;
};

class LRRedo : public LRStatement {
public:
    LRExecStatus exec(LRExecContext &ctxt) override;
};

class LRRevert : public LRStatement {
public:
    LRExecStatus exec(LRExecContext &ctxt) override;
};
