// The functions that answer folder listings and temporary file names:
// files, directories (also folders) and tempName; the open files and
// processes.
#pragma once

#include "functions/LRFunction.h"

class LRFilesFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRDirectoriesFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRTempnameFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The names of the open files and processes, and the processes' ids, one
// per line in the order opened.
class LROpenfilesFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LROpenprocessesFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LROpenprocessidsFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};
