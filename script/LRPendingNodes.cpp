#include "script/LRPendingNodes.h"

#include "script/LRKeywords.h"
#include "script/LRScanner.h"

LRParseStatus LRPendingCommand::parse(LRScanner &sp)
{
    setPosition(sp);
    LRCharClass cls;
    LRParseStatus stat;
    while ((stat = sp.next(cls)) == PS_NORMAL) {
    }
    return stat == PS_ERROR ? PS_ERROR : PS_NORMAL;
}

LRPendingFunction::~LRPendingFunction()
{
    deleteArguments(args, count);
}

LRParseStatus LRPendingFunction::parse(LRScanner &sp, bool the)
{
    if (the) {
        LRExpression *arg = nullptr;
        if (parseOptionalArgument(sp, arg, true) != PS_NORMAL)
            return PS_ERROR;
        if (arg != nullptr)
            args[count++] = arg;
        return PS_NORMAL;
    }
    return parseArgumentList(sp, args, count);
}
