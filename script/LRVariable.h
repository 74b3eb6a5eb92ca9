// A named script value. Only the text form is here so far.
#pragma once

#include <string>

#include "core/LRListNode.h"
#include "core/LRTypes.h"

class LRVariable : public LRListNode {
public:
    explicit LRVariable(std::string_view variableName) : name(variableName) {}

    const std::string &getName() const { return name; }
    void setText(LRStringRef text) { value.assign(text.view()); }
    LRStringRef getText() const { return LRStringRef(value); }
    void clear() { value.clear(); }

    // Finds a variable by name (case-insensitively) in a list.
    static LRVariable *findInList(LRVariable *head, LRStringRef name);

private:
    std::string name;
    std::string value;
};
