// A small engine for unit tests: the error lists, the result and message
// variables, the dispatcher and a stack named "test" with one card, without
// running start-up.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "script/LRScriptState.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRDispatch.h"
#include "objects/LRPendingMessages.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "tests/support/EngineGlobals.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeEngineGlobals();
        LRdispatcher = new LRDispatch;
        stack = new LRStack;
        stack->setName("test");
        stack->setOwner(LRdispatcher);
        card = new LRCard;
        stack->appendCard(card);
        LRdispatcher->appendStack(stack);
        LRmainloop.setDefaultStack(stack);
        unsetenv("LOG");
    }

    void TearDown() override
    {
        LRmainloop.setDefaultStack(nullptr);
        delete LRdisplay;
        LRdisplay = nullptr;
        // What the test left queued goes with the objects it names.
        LRpendingmessages.clear();
        delete LRdispatcher; // deletes the stack and its cards
        LRdispatcher = nullptr;
        while (LRglobals != nullptr) {
            LRVariable *next = LRglobals->getNext();
            delete LRglobals;
            LRscriptstate.setGlobals(next);
        }
        deleteScriptState();
    }

    // The text of the global "$LOG" that test scripts append to.
    std::string log()
    {
        LRVariable *v = LRVariable::findInList(LRglobals, LRStringRef("$LOG"));
        return v != nullptr ? std::string(v->getText().view()) : std::string();
    }

    LRStack *stack = nullptr;
    LRCard *card = nullptr;
};
