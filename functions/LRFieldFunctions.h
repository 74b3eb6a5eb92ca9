// The functions that describe text of a field: the field, character, word
// and line of the last click and under the mouse, the place of the last
// drop, and the text the last find found. They read the field through its
// public operations: its number, its text on a card, what lies under a
// point, the found range and the selection.
#pragma once

#include <cstdint>

#include "functions/LRFunction.h"

class LRField;

// What lies at a point of a field's text.
enum LRPointText : uint8_t {
    PT_CHAR,       // the character
    PT_CHAR_CHUNK, // "char a to b of field n"
    PT_WORD_CHUNK, // the same for the word
    PT_LINE_CHUNK, // "line n of field n"
    PT_WORD,       // the word
};

// Of the field of the last click (LRclickfield) at the click point, or of
// the field under the mouse on the current card of the mouse stack.
class LRFieldPointFunction : public LRFunction {
public:
    LRFieldPointFunction(LRPointText pointText, bool clickPoint) : what(pointText), click(clickPoint) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    LRPointText what;
    bool click;
};

#define LR_FIELD_POINT_FUNCTION(name, what, click)                                                 \
    class name : public LRFieldPointFunction {                                                     \
    public:                                                                                        \
        name() : LRFieldPointFunction(what, click) {}                                              \
    }
LR_FIELD_POINT_FUNCTION(LRClickcharFunction, PT_CHAR, true);
LR_FIELD_POINT_FUNCTION(LRClickcharchunkFunction, PT_CHAR_CHUNK, true);
LR_FIELD_POINT_FUNCTION(LRClickchunkFunction, PT_WORD_CHUNK, true);
LR_FIELD_POINT_FUNCTION(LRClicklineFunction, PT_LINE_CHUNK, true);
LR_FIELD_POINT_FUNCTION(LRClicktextFunction, PT_WORD, true);
LR_FIELD_POINT_FUNCTION(LRMousecharFunction, PT_CHAR, false);
LR_FIELD_POINT_FUNCTION(LRMousecharchunkFunction, PT_CHAR_CHUNK, false);
LR_FIELD_POINT_FUNCTION(LRMousechunkFunction, PT_WORD_CHUNK, false);
LR_FIELD_POINT_FUNCTION(LRMouselineFunction, PT_LINE_CHUNK, false);
LR_FIELD_POINT_FUNCTION(LRMousetextFunction, PT_WORD, false);
#undef LR_FIELD_POINT_FUNCTION

#define LR_FIELD_FUNCTION(name)                              \
    class name : public LRFunction {                         \
    public:                                                  \
        LRExecStatus eval(LRExecContext &ctxt) override;     \
    }
// "field n" of the field of the last click.
LR_FIELD_FUNCTION(LRClickfieldFunction);
// "char n to n of field n" of the insertion point of the last drop.
LR_FIELD_FUNCTION(LRDropchunkFunction);
// The text found by the last find: its chunk, field, line, window
// location and text.
LR_FIELD_FUNCTION(LRFoundchunkFunction);
LR_FIELD_FUNCTION(LRFoundfieldFunction);
LR_FIELD_FUNCTION(LRFoundlineFunction);
LR_FIELD_FUNCTION(LRFoundlocFunction);
LR_FIELD_FUNCTION(LRFoundtextFunction);
// "field n" of the field holding the text focus.
LR_FIELD_FUNCTION(LRSelectedfieldFunction);
#undef LR_FIELD_FUNCTION

// What the selection of a field (or the menu choice of a button) is.
enum LRSelectedShape : uint8_t {
    SS_CHUNK, // "char a to b of field n"
    SS_LINE,  // "line n of field n"
    SS_LOC,   // the window location of its start
    SS_TEXT,  // the selected text
};

// Of the field or button the optional chunk names, else of the active
// field.
class LRSelectedFunction : public LRChunkFunction {
public:
    explicit LRSelectedFunction(LRSelectedShape selectedShape)
        : LRChunkFunction(false), shape(selectedShape)
    {
    }
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    LRSelectedShape shape;
};

#define LR_SELECTED_FUNCTION(name, shape)                \
    class name : public LRSelectedFunction {             \
    public:                                              \
        name() : LRSelectedFunction(shape) {}            \
    }
LR_SELECTED_FUNCTION(LRSelectedchunkFunction, SS_CHUNK);
LR_SELECTED_FUNCTION(LRSelectedlineFunction, SS_LINE);
LR_SELECTED_FUNCTION(LRSelectedlocFunction, SS_LOC);
LR_SELECTED_FUNCTION(LRHilitedtextFunction, SS_TEXT);
#undef LR_SELECTED_FUNCTION
