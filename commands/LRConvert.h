// The convert command: a date or time in a container, or the value of an
// expression into "it", changes from one form to another.
#pragma once

#include <cstdint>

#include "script/LRStatement.h"

class LRChunk;
class LRExpression;
class LRVariableRef;

class LRConvert : public LRStatement {
public:
    ~LRConvert() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRParseStatus parseOperand(LRScanner &sp);
    LRParseStatus parseForm(LRScanner &sp, uint16_t &form, uint16_t &secondForm);

    LRChunk *container = nullptr;     // null: the value goes into "it"
    LRExpression *source = nullptr;
    LRVariableRef *it = nullptr;
    uint16_t fromForm = 0;
    uint16_t secondFromForm = 0;
    uint16_t toForm = 0;
    uint16_t secondToForm = 0;
};
