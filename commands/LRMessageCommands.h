// The commands that run script text or messages rather than act on one
// object: do and debugdo, send and call, domenu, insert script and remove
// script, quit, and cancel of a message that send queued.
#pragma once

#include <cstdint>

#include "script/LRKeywordLists.h"
#include "script/LRStatement.h"

class LRChunk;
class LRExpression;
class LRHandler;

// do and debugdo: compiles the text line by line in the scope of the
// handler that holds the command and runs it; "as" names another
// scripting language.
class LRDo : public LRStatement {
public:
    explicit LRDo(bool debugContext = false) : debug(debugContext) {}
    ~LRDo() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    // Evaluates the text into the context and runs it in the scope.
    LRExecStatus run(LRExecContext &target, LRHandler *scope);

    LRHandler *handler = nullptr;
    LRExpression *script = nullptr;
    LRExpression *language = nullptr;
    bool debug;
};

// debugdo runs the text in the context the debugger looks at.
class LRDebugdo : public LRDo {
public:
    LRDebugdo() : LRDo(true) {}
};

// send and call: a message to an object, at once or after a delay, or to
// another program. send makes the target the target and its stack the
// default stack while the handlers run; call leaves both as they are.
class LRSend : public LRStatement {
public:
    explicit LRSend(bool changesTarget = true) : setsTarget(changesTarget) {}
    ~LRSend() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExecStatus execProgram(LRExecContext &ctxt);

    LRHandler *handler = nullptr;
    LRExpression *message = nullptr;
    LRExpression *eventClass = nullptr;
    LRChunk *target = nullptr;        // null: the object whose script runs
    LRExpression *program = nullptr;  // the program form
    LRExpression *delay = nullptr;    // the object form, "in" a time
    uint16_t unit = 211;              // 118 milliseconds, 170 seconds, 211 ticks
    bool programForm = false;
    bool reply = true;
    bool setsTarget;
};

class LRCall : public LRSend {
public:
    LRCall() : LRSend(false) {}
};

// domenu: runs the script that stands for a menu item's name.
class LRDomenu : public LRStatement {
public:
    ~LRDomenu() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *item = nullptr;
};

// insert the script of an object into the front or back scripts.
class LRInsert : public LRStatement {
public:
    ~LRInsert() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRChunk *object = nullptr;
    uint8_t list = SL_BACK;
};

// remove the script of an object, or all scripts, from the front or back
// scripts; or remove a group from a card.
class LRRemove : public LRStatement {
public:
    ~LRRemove() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRParseStatus parseList(LRScanner &sp);

    LRChunk *object = nullptr;
    LRChunk *card = nullptr;  // the group form
    bool script = false;
    bool all = false;
    uint8_t list = SL_BACK;
};

// quit [exit code]: asks the current card, then ends the engine.
class LRQuit : public LRStatement {
public:
    ~LRQuit() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *exitCode = nullptr;
};

// cancel id: takes a message that send queued off the queue.
class LRCancel : public LRStatement {
public:
    ~LRCancel() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *id = nullptr;
};
