// One actual parameter of a command, a handler call or a message: its
// expression and a cached value.
#pragma once

#include <cstdint>

#include "core/LRTypes.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRVariableRef.h"

class LRExpression;
class LRExecContext;
class LRScanner;
class LRVariableRef;

class LRParameter {
public:
    LRParameter() = default;
    LRParameter(const LRParameter &) = delete;
    LRParameter &operator=(const LRParameter &) = delete;
    ~LRParameter();

    LRParseStatus parse(LRScanner &sp);
    LRExecStatus eval(LRExecContext &ctxt);
    // Caches the context's value: a copy of its text, unless that is the
    // text of the parameter's own literal.
    void setValue(LRExecContext &ctxt);
    // The same for a context whose value is not used again: a long text
    // in its own block is taken, not copied, and the context left empty.
    void takeValue(LRExecContext &ctxt);
    // Caches a constant text (engine-built parameter lists).
    void setText(LRStringRef text);
    // Caches the text of the parameter's own literal (a view of it).
    void setLiteral(LRStringRef literal)
    {
        if (taken != nullptr)
            releaseTaken();
        cachedText = literal;
        cachedFormat = VF_TEXT;
    }
    // Caches a number literal's text (a view of it) and number.
    void setNumberLiteral(const LRLiteral &literal)
    {
        setLiteral(literal.text);
        cachedNumber = literal.number;
        cachedFormat = VF_BOTH;
    }
    void setNumber(double number)
    {
        cachedNumber = number;
        cachedFormat = VF_NUMBER;
    }
    void clearCache() { cachedFormat = 0; }
    // Whether the cached value holds a long text's memory.
    bool holdsLongCopy() const { return taken != nullptr || bufferSize >= takenTextLength; }
    // Frees a long text's copy or block; the value is no longer cached.
    void releaseCopy();
    // Frees the context's text block the parameter took.
    void releaseTaken();
    // The value when it is a number alone, read without a context: the
    // cached number, or a plain variable holding a number.
    bool numberValue(double &out)
    {
        if (cachedFormat != VF_NUMBER)
            return variableNumber(out);
        out = cachedNumber;
        return true;
    }
    // The value when it is the text of the parameter's own literal, which
    // stays as long as the script.
    bool literalValue(LRStringRef &out) const
    {
        if (cachedFormat != VF_TEXT || expression == nullptr)
            return false;
        const LRStringRef *literal = expression->knownText();
        if (literal == nullptr || literal->ptr != cachedText.ptr || literal->length != cachedText.length)
            return false;
        out = cachedText;
        return true;
    }
    // The text and number of the parameter's own number literal, when
    // that is the cached value (setNumberLiteral).
    bool numberLiteralValue(LRStringRef &text, double &number) const
    {
        if (cachedFormat != VF_BOTH || expression == nullptr || expression->knownValue != KV_NUMBER)
            return false;
        const LRLiteral &literal = *static_cast<const LRLiteral *>(expression);
        if (literal.text.ptr != cachedText.ptr || literal.text.length != cachedText.length)
            return false;
        text = cachedText;
        number = cachedNumber;
        return true;
    }
    // numberValue's answer for a value not cached as a number: a plain
    // variable holding a number alone.
    bool variableNumber(double &out) const
    {
        return cachedFormat == 0 && variable != nullptr && variable->variableNumberAlone(out);
    }
    // The variable the expression designates, or null (known once parsed).
    LRVariableRef *getVariable() const { return variable; }

    // Deletes a whole chain.
    static void deleteChain(LRParameter *first);
    // A chain of new parameters with the expressions of the given one
    // (which keeps them): a second set of cached values for the same
    // expressions.
    static LRParameter *shareChain(const LRParameter *first);
    // Whether the text is the view of the parameter's quoted text or word,
    // which stays as long as the script.
    bool isLiteralView(LRStringRef text) const;

    uint32_t line = 0;
    uint32_t column = 0;
    LRExpression *expression = nullptr;
    LRVariableRef *variable = nullptr; // the expression, when it designates a variable
    LRStringRef cachedText;
    LRParameter *next = nullptr;
    char *buffer = nullptr; // the cached text's copy
    uint32_t bufferSize = 0;
    char *taken = nullptr; // a context's text block holding the cached text
    // From this length on the parameter takes the context's text block
    // instead of copying it.
    static constexpr uint32_t takenTextLength = 65536;
    double cachedNumber = 0;
    int cachedFormat = 0; // the cached value's format (text, number or both), 0 for none
    bool ownsExpression = true;
};
