// The declarations: global, local (also var, variable) and constant. They
// act while the script compiles, in the handler being compiled or, outside
// handlers, in the script's handler table; at run time they do nothing.
#pragma once

#include "script/LRStatement.h"

class LRGlobal : public LRStatement {
public:
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;
};

class LRLocal : public LRStatement {
public:
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

protected:
    bool isConstant = false;

private:
    bool isDeclared(LRScanner &sp, LRStringRef name) const;
    LRParseStatus parseInitialValue(LRScanner &sp, LRStringRef &value);
};

class LRConstant : public LRLocal {
public:
    LRConstant() { isConstant = true; }
};
