// The commands that change a container in place by a number (add,
// subtract, multiply, divide; element by element on an array variable) and
// the array commands split, combine, union and intersect.
#pragma once

#include <cstdint>

#include "script/LRStatement.h"

class LRChunk;
class LRExpression;
class LRVariableRef;

// What sets one arithmetic command apart: its operator, its joining word,
// the order of its operands and its error codes.
struct LRArithmeticForm {
    int op;                 // LRArrayOperator
    const char *joiningWord;
    bool destinationFirst;  // multiply x by 2, divide x by 2
    LRErrorCode parseValue, parseJoin, parseDestination;
    LRErrorCode value, array, arrayValue, destination, store, overflow, divideByZero;
};

class LRArithmeticCommand : public LRStatement {
public:
    explicit LRArithmeticCommand(const LRArithmeticForm &commandForm) : form(commandForm) {}
    ~LRArithmeticCommand() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRParseStatus parseValue(LRScanner &sp);
    LRParseStatus parseJoiningWord(LRScanner &sp);
    LRParseStatus parseDestination(LRScanner &sp);
    // The operator on two numbers; false with the error code when it fails.
    bool compute(double left, double right, double &result, LRErrorCode &code) const;
    // Runs the command when the value's number is known without evaluating
    // it and the destination is a whole plain variable holding a number
    // that changes quietly; false, with nothing done, otherwise.
    bool quickExec(LRExecStatus &stat);
    // Runs the command with its value evaluated.
    LRExecStatus execEvaluated(LRExecContext &ctxt);

    const LRArithmeticForm &form;
    LRExpression *value = nullptr;
    LRChunk *chunk = nullptr;
    LRVariableRef *variable = nullptr;
    // The destination when it is a variable named alone (variable, or the
    // chunk's only part: a variable first named here); else null.
    LRVariableRef *quickVariable = nullptr;
};

class LRAdd : public LRArithmeticCommand {
public:
    LRAdd();
};

class LRSubtract : public LRArithmeticCommand {
public:
    LRSubtract();
};

class LRMultiply : public LRArithmeticCommand {
public:
    LRMultiply();
};

class LRDivide : public LRArithmeticCommand {
public:
    LRDivide();
};

// split variable by delimiter [and key delimiter]: text into an array;
// combine: an array into text.
class LRSplitCombine : public LRStatement {
public:
    explicit LRSplitCombine(bool combineForm) : combine(combineForm) {}
    ~LRSplitCombine() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRVariableRef *variable = nullptr;
    LRExpression *delimiter = nullptr;
    LRExpression *keyDelimiter = nullptr;
    uint8_t combine;
};

class LRSplit : public LRSplitCombine {
public:
    LRSplit() : LRSplitCombine(false) {}
};

class LRCombine : public LRSplitCombine {
public:
    LRCombine() : LRSplitCombine(true) {}
};

// union a with b: adds the elements of b whose keys a lacks; intersect a
// with b: drops the elements of a whose keys b lacks.
class LRUnionIntersect : public LRStatement {
public:
    explicit LRUnionIntersect(bool intersectForm) : intersect(intersectForm) {}
    ~LRUnionIntersect() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRVariableRef *first = nullptr;
    LRVariableRef *second = nullptr;
    uint8_t intersect;
};

class LRUnion : public LRUnionIntersect {
public:
    LRUnion() : LRUnionIntersect(false) {}
};

class LRIntersect : public LRUnionIntersect {
public:
    LRIntersect() : LRUnionIntersect(true) {}
};
