// A test fixture with a small object tree under its own dispatcher: a main
// stack "Tree" with one card and one button, opened so that they have ids
// 1002 and 1003, and the engine state a message send reads.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "controls/LRButton.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRDispatch.h"
#include "objects/LRScriptList.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

class LRObjectTreeTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedExec = LRexecerrors;
        savedParse = LRparseerrors;
        savedResult = LRresult;
        savedDisplay = LRdisplay;
        savedDispatcher = LRdispatcher;
        savedNoUi = LRnoui;
        savedMsg = LRmsgvariable;
        LRscriptstate.setMessageVariables(&msgVariable, LReachvariable);
        LRscriptstate.setExecErrors(&execErrors);
        LRscriptstate.setParseErrors(&parseErrors);
        LRscriptstate.setResult(&result);
        LRdisplay = &display;
        LRnoui = 1;
        LRdispatcher = dispatcher = new LRDispatch;
        stack = newMainStack("Tree");
        card = new LRCard;
        stack->appendCard(card);
        button = new LRButton;
        button->setOwner(card);
        stack->appendControl(button);
        card->open();
        button->open();
        LRmainloop.setDefaultStacks(stack);
    }

    void TearDown() override
    {
        delete dispatcher;
        while (pruneScriptList(LRmessagestate.scriptList(true))) {
        }
        while (pruneScriptList(LRmessagestate.scriptList(false))) {
        }
        LRscriptstate.setExecErrors(savedExec);
        LRscriptstate.setParseErrors(savedParse);
        LRscriptstate.setResult(savedResult);
        LRdisplay = savedDisplay;
        LRdispatcher = savedDispatcher;
        LRnoui = savedNoUi;
        LRscriptstate.setMessageVariables(savedMsg, LReachvariable);
        LRmainloop.setDefaultStacks(nullptr);
        LRscriptstate.setStackBase(nullptr);
    }

    // A main stack at the end of the ring, owned as main stacks are: the
    // first by the dispatcher, the others by the first.
    LRStack *newMainStack(const char *stackName)
    {
        LRStack *s = new LRStack;
        s->setName(stackName);
        LRStack *first = dispatcher->getMainStacks();
        s->setOwner(first != nullptr ? static_cast<LRObject *>(first) : dispatcher);
        dispatcher->appendStack(s);
        return s;
    }

    // Sends a message and answers what its handlers printed.
    std::string sendPrinting(LRObject *to, const char *msg, LRExecStatus &stat, bool scriptSend = false)
    {
        testing::internal::CaptureStdout();
        stat = to->message(LRStringRef(msg), nullptr, true, scriptSend);
        return testing::internal::GetCapturedStdout();
    }

    std::string errorText() { return std::string(execErrors.getText().view()); }

    // A property read as text.
    static std::string propertyText(LRObject *object, int which)
    {
        LRExecContext ctxt(object);
        if (object->getProperty(0, which, ctxt, LRStringRef(), false) != ES_NORMAL)
            return "<error>";
        if (ctxt.format == VF_NUMBER)
            ctxt.numberToText();
        return ctxt.format == VF_UNDEFINED ? std::string() : std::string(ctxt.text.view());
    }

    LRErrorList execErrors, parseErrors;
    LRVariable result{"LRresult"};
    LRVariable msgVariable{"msg"};
    LRDisplay display;
    LRDispatch *dispatcher = nullptr;
    LRStack *stack = nullptr;
    LRCard *card = nullptr;
    LRButton *button = nullptr;

private:
    LRErrorList *savedExec = nullptr, *savedParse = nullptr;
    LRVariable *savedResult = nullptr, *savedMsg = nullptr;
    LRDisplay *savedDisplay = nullptr;
    LRDispatch *savedDispatcher = nullptr;
    uint8_t savedNoUi = 0;
};
