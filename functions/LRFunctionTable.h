// The function factory's table: the class of every function number.
#pragma once

#include <cstdint>

class LRExpression;

// A new, empty node of the class the function list names for the number;
// the template words and numbers outside the list give a plain expression
// node, whose evaluation fails.
LRExpression *makeFunction(uint16_t which);
