// The function factory's table: the class of every function number.
#pragma once

#include <cstdint>

class LRExpression;

// A new, empty node of the class of the function number; numbers without a
// class of their own (0, 228, the template words 198-209 and numbers no
// keyword carries) give a plain expression node, whose evaluation fails.
LRExpression *makeFunction(uint16_t which);
