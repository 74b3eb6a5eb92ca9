// The functions that answer folder listings and temporary file names:
// files, directories (also folders) and tempName.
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

// The listing of the current folder (files or folders, plain or detailed)
// as the value; false in secure mode, which gives scripts no file access.
bool answerFolderListing(LRExecContext &ctxt, bool files, bool detailed);
