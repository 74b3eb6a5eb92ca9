// The expression node of a property reference: the property p, the p of
// an object or text range, the short, abbreviated or long name, id and
// owner forms, the date and time forms (the long date), counts (the number
// of cards of this stack), custom properties (the myColour of button 1), a
// property whose name a variable holds, and indexed forms. Global settings
// are answered by LRGlobalProperties; object properties by the object the
// chunk designates.
#pragma once

#include <cstdint>
#include <string>

#include "script/LRPropertyList.h"
#include "script/LRExpression.h"

class LRChunk;
class LRObject;
class LRVariableRef;

class LRProperty : public LRExpression {
public:
    LRProperty() = default;
    ~LRProperty() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;
    // Sets the property to the context's value.
    LRExecStatus set(LRExecContext &ctxt);
    // The text of the bracketed index, empty without one (error 422 when it
    // fails).
    LRExecStatus evalIndex(LRExecContext &ctxt, std::string &text) const;

    uint32_t countType = 0;      // the chunk type counted by "the number of", else 0
    uint32_t layer = 0;          // card or background before the plural word
    uint32_t which = 0;          // the property number
    LRChunk *target = nullptr;   // the object or text range; absent for a global
    uint32_t dateFunction = 0;   // the function of a date or time form
    LRObject *scriptObject = nullptr; // whose script holds the reference
    // The name holder (P_CUSTOM_BY_VARIABLE) or the variable the word became.
    LRVariableRef *variable = nullptr;
    bool effective = false;
    std::string customName;      // the name of a custom property as written
    LRExpression *index = nullptr; // the bracketed expression
    bool global = false;         // routed to the engine's settings

private:
    LRParseStatus parseAdjective(LRScanner &sp);
    LRParseStatus parseCustomName(LRScanner &sp, bool the);
    LRParseStatus parseObjectPart(LRScanner &sp, bool the, LRStringRef word);
    LRParseStatus parseDesignation(LRScanner &sp, bool parenthesised);
    LRParseStatus parseCount(LRScanner &sp);
    LRParseStatus parseBracketIndex(LRScanner &sp, LRErrorCode failure, LRErrorCode missing);
    LRExecStatus evalDate(LRExecContext &ctxt);
    LRExecStatus objectName(LRExecContext &ctxt, std::string &name);
};

// The object a designation in a text names ("button 1 of card 2", a long
// id), resolved from the context's object; null when it names none.
LRObject *objectFromText(std::string_view text, LRExecContext &ctxt);
