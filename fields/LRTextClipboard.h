// The styled text the engine's clipboard holds for fields: detached
// paragraphs with their runs, one per line, kept with the clipboard data
// until the next copy or cut replaces them.
#pragma once

class LRChunk;
class LRExecContext;
class LRTextParagraph;

// Takes the ring. Without append the held text and objects are replaced
// (the undo list cleared); with dropLast the last held paragraph goes
// first, so that the ring's first paragraph continues the held last line.
void storeClipboardParagraphs(LRTextParagraph *ring, bool append, bool dropLast);
// The held text, or none.
const LRTextParagraph *clipboardParagraphs();
void clearClipboardParagraphs();

// The copy and cut commands on a range of a field's text on the open card
// ("cut char 3 to 8 of field 1"); false when the chunk is not one.
bool copyFieldText(LRChunk *chunk, LRExecContext &ctxt, bool cut);
