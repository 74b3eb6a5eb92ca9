// The engine fixture with helpers for building small stacks: controls
// placed on cards, messages whose handlers print, properties as text.
#pragma once

#include <string>

#include "controls/LRControl.h"
#include "script/LRExecContext.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "tests/support/EngineFixture.h"

class StackFixture : public EngineFixture {
protected:
    // A control in the stack's ring, referenced by the card.
    template <class T> T *place(LRCard *on, const char *controlName = "")
    {
        T *control = new T;
        control->setName(controlName);
        control->setOwner(stack);
        stack->appendControl(control);
        on->addControl(control, false);
        return control;
    }

    // The same with an id of the stack first: the card refers to its
    // controls by id.
    template <class T> T *placeWithId(LRCard *on, const char *controlName = "")
    {
        T *control = new T;
        control->setId(stack->newId());
        control->setName(controlName);
        control->setOwner(stack);
        stack->appendControl(control);
        on->addControl(control, false);
        return control;
    }

    LRCard *addCard()
    {
        LRCard *c = new LRCard;
        stack->appendCard(c);
        c->setId(stack->newId());
        return c;
    }

    // Sends a message and answers what its handlers printed.
    static std::string sendPrinting(LRObject *to, const char *msg, LRExecStatus &stat)
    {
        testing::internal::CaptureStdout();
        stat = to->message(LRStringRef(msg), nullptr, true, true);
        return testing::internal::GetCapturedStdout();
    }

    // A property read as text, "<error N...>" with the error codes.
    static std::string propertyText(LRObject *object, int which)
    {
        LRExecContext ctxt(object);
        if (object->getProperty(0, which, ctxt, LRStringRef(), false) != ES_NORMAL)
            return "<error " + errorCodes() + ">";
        if (ctxt.format == VF_NUMBER)
            ctxt.numberToText();
        return ctxt.format == VF_UNDEFINED ? std::string() : std::string(ctxt.text.view());
    }

    // Sets a property from a text; "" on success, else "<error N>".
    static std::string setProperty(LRObject *object, int which, const char *value)
    {
        if (object->setPropertyText(which, LRStringRef(value)) == ES_NORMAL)
            return "";
        return "<error " + errorCodes() + ">";
    }

    // The codes of the execution errors, in order; the list is cleared.
    static std::string errorCodes()
    {
        std::string text(LRexecerrors->getText().view()), codes;
        LRexecerrors->clear();
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos)
                end = text.size();
            codes += (codes.empty() ? "" : " ") + text.substr(at, text.find(',', at) - at);
            at = end + 1;
        }
        return codes;
    }
};
