// Field text and the clipboard commands.
#pragma once

class LRChunk;
class LRExecContext;

// The copy and cut commands on a range of a field's text on the open card
// ("cut char 3 to 8 of field 1"); false when the chunk is not one.
bool copyFieldText(LRChunk *chunk, LRExecContext &ctxt, bool cut);
