// The commands that simulate the mouse on the default stack: click presses
// and releases a button at a point, drag presses at one point, moves to
// another (in steps at the dragSpeed) and releases there. Both send their
// events through the dispatcher's mouse entry, so the controls under the
// points get the messages a user's mouse would give them, with or without
// windows.
#pragma once

#include <cstdint>
#include <string>

#include "script/LRStatement.h"

class LRExpression;
class LRStack;

// What click and drag read alike: the optional "with", the optional
// "button" and its expression, and the modifier keys after "with".
class LRMouseSimulation : public LRStatement {
public:
    ~LRMouseSimulation() override;

protected:
    // ["with"] ["button" expression]; the code when the expression fails.
    LRParseStatus parseButton(LRScanner &sp, LRErrorCode code);
    // ["with" modifier ("," modifier)*].
    LRParseStatus parseModifiers(LRScanner &sp);
    // The button number: 1 without an expression, a negative number 0,
    // others rounded half up (at most 65535); false with the code added.
    bool evalButton(LRExecContext &ctxt, LRErrorCode code, uint16_t &number);
    // The value as a point "x,y"; false with evalCode added when it fails,
    // notPointCode and the text when it is no point.
    bool evalPoint(LRExpression *expression, LRExecContext &ctxt, LRErrorCode evalCode,
                   LRErrorCode notPointCode, int16_t &x, int16_t &y, std::string &text);

    LRExpression *button = nullptr;
    uint16_t modifiers = 0; // 1 shift, 2 command, 4 option, 8 control
};

class LRClick : public LRMouseSimulation {
public:
    ~LRClick() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *point = nullptr;
};

class LRDrag : public LRMouseSimulation {
public:
    ~LRDrag() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    // Moves the mouse from the start to the end at the dragSpeed; false
    // when a step's wait was aborted.
    bool moveInSteps(LRStack *stack, int16_t sx, int16_t sy, int16_t ex, int16_t ey);

    LRExpression *start = nullptr;
    LRExpression *end = nullptr;
};
