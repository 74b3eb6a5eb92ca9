// Small shared types of the engine: text views and the status codes that
// parse and execution operations answer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/LRErrorCodes.h"

// A non-owning view of text: a pointer to the first byte and a 32-bit
// length. The text need not end in a zero byte.
struct LRStringRef {
    const char *ptr = nullptr;
    uint32_t length = 0;

    LRStringRef() = default;
    LRStringRef(const char *p, uint32_t n) : ptr(p), length(n) {}
    explicit LRStringRef(const char *zeroTerminated)
        : ptr(zeroTerminated), length(zeroTerminated ? uint32_t(std::strlen(zeroTerminated)) : 0) {}
    LRStringRef(std::string_view v) : ptr(v.data()), length(uint32_t(v.size())) {}

    bool empty() const { return length == 0; }
    std::string_view view() const { return std::string_view(ptr ? ptr : "", length); }
};

// The result of statements, handlers and message sends.
enum LRExecStatus : int {
    ES_ERROR = 0,
    ES_NORMAL = 1,
    ES_NEXT_REPEAT = 2,
    ES_EXIT_REPEAT = 3,
    ES_EXIT_HANDLER = 4,
    ES_EXIT_SWITCH = 5,
    ES_EXIT_ALL = 6,
    ES_PASS = 7,
    ES_PASS_ALL = 8,
    ES_NOT_HANDLED = 9,
    ES_NOT_FOUND = 10,
};

// The result of the scanner and of every parse operation.
enum LRParseStatus : int {
    PS_ERROR = 0,
    PS_NORMAL = 1,
    PS_EOL = 2,
    PS_EOF = 3,
    PS_NO_MATCH = 4,
    // An operator node that has read its own operand as well (there is,
    // the is-a forms of is).
    PS_OPERAND_READ = 5,
};
