// The expression node that designates a variable, optionally one of its
// elements. A reference to a handler local or parameter records the
// handler and a slot, so that one node serves every activation.
#pragma once

#include <cstdint>

#include "script/LRExpression.h"
#include "script/LRHandler.h"
#include "script/LRVariable.h"

class LRVariable;
class LRHandler;

class LRVariableRef : public LRExpression {
public:
    // A reference to a variable that lives as long as the script.
    explicit LRVariableRef(LRVariable *target) : variable(target) { knownValue = knownOrNone(KV_VARIABLE); }
    // A reference to a handler's local (or parameter) slot.
    LRVariableRef(LRHandler *owner, uint32_t slotNumber, bool parameter)
        : handler(owner), isParameter(parameter), slot(slotNumber)
    {
        knownValue = knownOrNone(parameter ? KV_PARAMETER : KV_VARIABLE);
    }
    ~LRVariableRef() override;

    // Reads an optional "[index]" after the name.
    LRParseStatus parseIndex(LRScanner &sp);
    LRExecStatus eval(LRExecContext &ctxt) override;
    LRVariableRef *getVariable() override { return index == nullptr ? this : nullptr; }
    // The text of a whole variable holding text (or nothing: empty), as
    // fetching it would give it; false for a number or an array.
    bool variableText(LRStringRef &out) const
    {
        if (index != nullptr)
            return false;
        const LRVariable *v = getLiveVariable();
        if (v == nullptr)
            return false;
        uint32_t type = v->getType();
        if (type == VF_UNDEFINED) {
            out = LRStringRef();
            return true;
        }
        if (type != VF_TEXT && type != VF_BOTH)
            return false;
        out = v->getValue().text;
        return true;
    }
    // The number of a whole variable holding one.
    bool variableNumber(double &out) const
    {
        if (index != nullptr)
            return false;
        const LRVariable *v = getLiveVariable();
        if (v == nullptr || (v->getType() != VF_NUMBER && v->getType() != VF_BOTH))
            return false;
        out = v->getValue().number;
        return true;
    }

    // The number of a whole variable holding a number and no text, for a
    // reference of a variable kind (which has no index).
    bool variableNumberAlone(double &out) const
    {
        const LRVariable *v = knownValue == KV_PARAMETER ? handler->getParamVariable(slot) : getLiveVariable();
        if (v == nullptr || v->getType() != VF_NUMBER)
            return false;
        out = v->getValue().number;
        return true;
    }

    // variableNumber for a parameter (KV_PARAMETER): the slot of the
    // running call.
    bool parameterNumber(double &out) const
    {
        const LRVariable *v = handler->getParamVariable(slot);
        if (v == nullptr || (v->getType() & VF_NUMBER) == 0)
            return false;
        out = v->getValue().number;
        return true;
    }

    // The variable of the running call.
    LRVariable *getLiveVariable() const
    {
        if (variable != nullptr)
            return variable;
        return isParameter ? handler->getParamVariable(slot) : handler->getLocal(slot);
    }
    LRExecStatus set(LRExecContext &ctxt, bool append)
    {
        if (index != nullptr)
            return setElement(ctxt, append);
        return getLiveVariable()->set(ctxt, LRStringRef(), false, true, append) ? ES_NORMAL : ES_ERROR;
    }
    // LRVariable::moveText on a whole variable (never an element).
    bool moveText(LRExecContext &ctxt) { return ctxt.format == VF_TEXT && moveWholeText(ctxt); }
    void setText(LRStringRef text);
    // LRVariable::takeText on a whole variable (never an element).
    bool takeText(char *&block, uint32_t capacity, uint32_t length);
    void clear();
    void clearIfUnset()
    {
        // An unset implicit local holds the text of its own name.
        LRVariable *v = getLiveVariable();
        if (variable == nullptr && !isParameter && v->getType() == VF_TEXT && handler->isUnsetImplicitLocal(slot, v))
            v->clear(false);
    }
    LRExecStatus remove(LRExecContext &ctxt);
    bool hasIndex() const { return index != nullptr; }

private:
    LRExecStatus evalIndex(LRExecContext &ctxt);
    LRExecStatus setElement(LRExecContext &ctxt, bool append);
    bool moveWholeText(LRExecContext &ctxt);

    LRVariable *variable = nullptr;
    LRHandler *handler = nullptr;
    LRExpression *index = nullptr;
    bool isParameter = false;
    uint32_t slot = 0;
};

inline bool LRExpression::knownOperand(double &out) const
{
    // The kinds in the order they are met most.
    if (knownValue == KV_PARAMETER)
        return static_cast<const LRVariableRef *>(this)->parameterNumber(out);
    if (knownValue == KV_NUMBER) {
        out = static_cast<const LRLiteral *>(this)->number;
        return true;
    }
    return knownValue == KV_VARIABLE && static_cast<const LRVariableRef *>(this)->variableNumber(out);
}

inline bool LRExpression::knownNumber(double &out) const
{
    // A node to evaluate is told with one test.
    if (knownValue == KV_NONE)
        return false;
    if (knownValue < KV_SUM)
        return knownOperand(out);
    return knownValue == KV_LENGTH ? knownLength(out) : knownSum(out);
}


inline LRExecStatus LRExpression::compare(LRExecContext &ctxt, int16_t &result)
{
    double a, b;
    if (left->knownNumber(a) && right->knownNumber(b)) {
        result = compareNumbers(a, b);
        return ES_NORMAL;
    }
    return compareEvaluated(ctxt, result);
}
