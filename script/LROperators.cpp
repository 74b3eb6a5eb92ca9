#include "script/LROperators.h"

LRExecStatus LRGroupingOperator::eval(LRExecContext &ctxt)
{
    return right != nullptr ? right->eval(ctxt) : ES_ERROR;
}
