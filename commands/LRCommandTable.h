// The statement class of every command keyword, by statement number.
#pragma once

#include <cstdint>

class LRStatement;

// A new statement of the class of that number; a plain LRStatement for the
// numbers no keyword carries. Never null.
LRStatement *makeCommandStatement(uint16_t which);
