// The node factories: a keyword's which number to a new, empty node that
// its own parse then fills.
#pragma once

#include <cstdint>

class LRStatement;
class LRExpression;

// A new statement of the class of that statement number; never null.
LRStatement *newStatement(uint16_t which);
// A new function node of the class of that function number; never null.
LRExpression *newFunction(uint16_t which);
// A new operator node with its precedence set; never null.
LRExpression *newOperator(uint16_t which);
// A new property node, whose parse reads "the name of object"; never null.
// The objects make it (objects/LRProperty.cpp).
LRExpression *newProperty();
