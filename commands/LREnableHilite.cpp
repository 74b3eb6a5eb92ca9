#include "commands/LREnableHilite.h"

#include "core/LRErrorCodes.h"
#include "objects/LRPropertyList.h"
#include "script/LRChunk.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"

LREnable::LREnable() : LRChangeItemState(P_DISABLED, false) {}
LRDisable::LRDisable() : LRChangeItemState(P_DISABLED, true) {}
LRHilite::LRHilite() : LRChangeItemState(P_HILITE, true) {}
LRUnhilite::LRUnhilite() : LRChangeItemState(P_HILITE, false) {}

LRChangeItemState::~LRChangeItemState()
{
    while (chunks != nullptr) {
        LRChunk *next = chunks->next;
        delete chunks;
        chunks = next;
    }
}

LRParseStatus LRChangeItemState::parse(LRScanner &sp)
{
    setPosition(sp);
    LRChunk **tail = &chunks;
    for (;;) {
        LRChunk *chunk = new LRChunk(false);
        *tail = chunk;
        tail = &chunk->next;
        if (chunk->parse(sp, false) != PS_NORMAL)
            return fail(E_DISABLE_NO_CHUNK, sp);
        if (sp.skipToken(KT_MAIN, TT_BINOP, 0) != PS_NORMAL)
            return PS_NORMAL;
        if (sp.getTokenBuffer().view() != "and") {
            sp.backup();
            return PS_NORMAL;
        }
    }
}

LRExecStatus LRChangeItemState::exec(LRExecContext &ctxt)
{
    return chunks->changeMenuItemState(ctxt, which, value);
}
