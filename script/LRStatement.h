// Compiled statement nodes: the base class and the parse helpers that the
// command statements share.
#pragma once

#include <cstdint>

#include "core/LRTypes.h"

class LRScanner;
class LRExecContext;
class LRParameter;
class LRVariableRef;

class LRStatement {
public:
    LRStatement() = default;
    LRStatement(const LRStatement &) = delete;
    LRStatement &operator=(const LRStatement &) = delete;
    virtual ~LRStatement() = default;

    // Records the position; answers PS_NORMAL or PS_ERROR.
    virtual LRParseStatus parse(LRScanner &sp);
    // The base reports an internal fault and fails.
    virtual LRExecStatus exec(LRExecContext &ctxt);

    void setPosition(const LRScanner &sp);
    // Comma-separated parameters to the end of the line.
    LRParseStatus parseParameterList(LRScanner &sp, LRParameter *&params);
    // A reference to the handler local "it", declared when missing.
    LRParseStatus getItVariable(LRScanner &sp, LRVariableRef *&ref);

    uint16_t line = 0;
    uint16_t column = 0;
    LRStatement *next = nullptr; // the following statement of its list
};

// Deletes every statement of a chain.
void deleteStatementList(LRStatement *first);
