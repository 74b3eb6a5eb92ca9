/*
 * Records the command's position, then discards tokens until the scanner stops answering
 * PS_NORMAL; only PS_ERROR counts as failure.
 */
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
