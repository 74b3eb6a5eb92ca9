// The mouse and input-method state that all fields share: only one field
// tracks the mouse, and one composition is under way, at a time.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRCharsets.h"
#include "core/LRRect.h"

class LRField;
class LRStack;
class LRTextParagraph;

struct LRFieldMouseState {
    bool extendMode = false; // the selection is being extended
    bool wordMode = false;   // it grows by whole words (double click)
    bool lineMode = false;   // it grows by whole lines (triple click)
    // 1 normally; 0 while a list click toggles a line.
    int hiliteMode = 1;
    // The link under the pressed mouse: its field and paragraph, its range
    // in the paragraph, and whether it shows pressed.
    LRField *linkField = nullptr;
    LRTextParagraph *linkParagraph = nullptr;
    uint32_t linkStart = 0, linkEnd = 0;
    bool linkPressed = false;
    // Ends every mode of a selection.
    void endModes()
    {
        extendMode = wordMode = lineMode = false;
        hiliteMode = 1;
    }
    void forgetLink() { linkField = nullptr, linkParagraph = nullptr, linkPressed = false; }
};

struct LRInlineInput {
    LRField *field = nullptr; // the field composing, while active
    bool active = false;
    uint32_t start = 0;       // flat offset of the composed text
    uint32_t length = 0;      // bytes composed
    uint32_t convertedStart = 0, convertedEnd = 0;
    uint32_t caret = 0;       // inside the composition
};

// An input method's text for the field with the keyboard focus on the
// stack's card (UTF-8, composed with the caret inside it, in UTF-16 units,
// or committed); false when no field has the focus.
bool deliverTextInput(LRStack *stack, const std::string &utf8, bool commit, uint32_t caret);

extern LRFieldMouseState LRfieldmouse;
extern LRInlineInput LRinlineinput;
