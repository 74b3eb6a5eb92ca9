// The filter command: keeps (or, with "without", removes) the lines of a
// container that match a wildcard pattern.
#pragma once

#include "core/LRTypes.h"
#include "script/LRStatement.h"

class LRChunk;
class LRExpression;

class LRFilter : public LRStatement {
public:
    ~LRFilter() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRChunk *container = nullptr;
    LRExpression *pattern = nullptr;
    uint8_t without = 0;
};

// Whether the whole line matches the pattern: "*" any run, "?" any one
// character, "[set]" one of a set ("!" first negates, "a-z" a range, set
// characters exact); other characters compare folded unless caseSensitive.
bool matchWildcard(LRStringRef line, LRStringRef pattern, bool caseSensitive);
