// Text search and replacement functions: offset, itemOffset, lineOffset and
// wordOffset; matchText and matchChunk, which hand a regular expression's
// groups to variables; replaceText; and merge, which expands the
// expressions and statements embedded in a text.
#pragma once

#include "functions/LRFunction.h"

class LRHandler;

// offset(part, whole [, skip]) and its item, line and word forms.
class LROffsetFamilyFunction : public LRArgumentsFunction {
public:
    explicit LROffsetFamilyFunction(int chunkType)
        : LRArgumentsFunction(AF_TWO_OR_THREE, E_OFFSET_ARGS), unit(chunkType) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    int unit; // 57 line, 58 item, 59 word, 61 character
};

class LROffsetFunction : public LROffsetFamilyFunction {
public:
    LROffsetFunction() : LROffsetFamilyFunction(61) {}
};

class LRItemoffsetFunction : public LROffsetFamilyFunction {
public:
    LRItemoffsetFunction() : LROffsetFamilyFunction(58) {}
};

class LRLineoffsetFunction : public LROffsetFamilyFunction {
public:
    LRLineoffsetFunction() : LROffsetFamilyFunction(57) {}
};

class LRWordoffsetFunction : public LROffsetFamilyFunction {
public:
    LRWordoffsetFunction() : LROffsetFamilyFunction(59) {}
};

// matchText(text, pattern, variable...): the groups' texts into the
// variables; matchChunk: their first and last positions, in pairs.
class LRMatchFunction : public LRListFunction {
public:
    explicit LRMatchFunction(bool chunkForm) : LRListFunction(E_MATCH_ARGS, 2, true), chunk(chunkForm) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    uint8_t chunk;
};

class LRMatchtextFunction : public LRMatchFunction {
public:
    LRMatchtextFunction() : LRMatchFunction(false) {}
};

class LRMatchchunkFunction : public LRMatchFunction {
public:
    LRMatchchunkFunction() : LRMatchFunction(true) {}
};

// replaceText(text, pattern, replacement).
class LRReplacetextFunction : public LRArgumentsFunction {
public:
    LRReplacetextFunction() : LRArgumentsFunction(AF_THREE, E_REPLACETEXT_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// merge(text): each [[expression]] by its value, each <?statements?> by the
// result they leave.
class LRMergeFunction : public LRArgumentsFunction {
public:
    LRMergeFunction() : LRArgumentsFunction(AF_ONE, E_MERGE_ARGS) {}
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    LRHandler *handler = nullptr;
};
