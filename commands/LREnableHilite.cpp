/*
 * Sets or clears one property on the chunk a command names. Each constructor fixes the property
 * and the value, and the shared parse and exec do the rest.
 */
#include "commands/LREnableHilite.h"

#include "core/LRErrorCodes.h"
#include "script/LRPropertyList.h"
#include "script/LRChunk.h"

LREnable::LREnable() : LRChangeItemState(P_DISABLED, false) {}
LRDisable::LRDisable() : LRChangeItemState(P_DISABLED, true) {}
LRHilite::LRHilite() : LRChangeItemState(P_HILITE, true) {}
LRUnhilite::LRUnhilite() : LRChangeItemState(P_HILITE, false) {}

LRChangeItemState::~LRChangeItemState()
{
    LRChunk::deleteChunkList(chunks);
}

LRParseStatus LRChangeItemState::parse(LRScanner &sp)
{
    setPosition(sp);
    if (LRChunk::parseList(sp, chunks, false) != PS_NORMAL)
        return fail(E_DISABLE_NO_CHUNK, sp);
    return PS_NORMAL;
}

LRExecStatus LRChangeItemState::exec(LRExecContext &ctxt)
{
    // Parsing succeeds only with a chunk list, which exec relies on.
    return chunks->changeMenuItemState(ctxt, which, value);
}
