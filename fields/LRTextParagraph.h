// One paragraph of a field's text, a node of the paragraph ring. So far it
// holds its text as one plain run; styled runs and line layout come with the
// field's text editing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/LRListNode.h"

class LRField;

class LRTextParagraph : public LRListNode {
public:
    LRTextParagraph() = default;
    // The text (and runs); not the lines or the selection.
    LRTextParagraph(const LRTextParagraph &other) : LRListNode(other), text(other.text) {}
    ~LRTextParagraph() override = default;

    void setField(LRField *owner) { field = owner; }
    LRField *getField() const { return field; }
    // Takes the text as the paragraph's one plain run.
    void setText(std::string newText) { text = std::move(newText); }
    std::string_view getText() const { return text; }
    LRTextParagraph *next() const { return static_cast<LRTextParagraph *>(getNext()); }

private:
    std::string text;
    LRField *field = nullptr;
};

// Deletes every paragraph of a ring and clears the head.
void deleteParagraphs(LRTextParagraph *&head);
// A copy of every paragraph of a ring, in order.
LRTextParagraph *copyParagraphs(const LRTextParagraph *head);
