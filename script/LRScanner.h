// The tokenizer of script texts. Only the position record that error
// reports read is here so far.
#pragma once

#include <cstdint>

#include "core/LRTypes.h"

class LRScanner {
public:
    const char *getPosition() const { return position; }
    const char *getTokenStart() const { return tokenStart; }
    LRStringRef getToken() const { return token; }
    uint16_t getLine() const { return line; }
    uint16_t getColumn() const { return column; }

protected:
    const char *position = nullptr;
    const char *tokenStart = nullptr;
    LRStringRef token;
    uint16_t line = 1;
    uint16_t column = 1;
};
