// The expression node of a chunk phrase: an object (button 3 of card 2), a
// text range inside a container (word 2 to 4 of line 3 of tVar), or both.
// The parts are independent slots read from the outside in: url, stacks,
// background, card, groups, object, then lines, items, words, tokens and
// characters. Parsing and object resolution are in LRChunk.cpp; the text
// ranges and the operations on them in LRChunkText.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script/LRChunkTypes.h"
#include "script/LRFunctionList.h"
#include "script/LRExpression.h"

class LRObject;
class LRField;
class LRStack;
class LRVariableRef;
class LRVariable;
struct LRChunkPositions;

// Where a chunk's object or value comes from when the parts do not say.
enum LRChunkSource : int {
    CS_PARTS = 0,        // the parts, or with text parts only the container
    CS_DESTINATION = 1,  // made to receive a value; parsing replaces it
    CS_VARIABLE = 2,     // a destination variable
    CS_EXPRESSION = 3,   // a container expression
    CS_ME = 4,
    CS_MENU_OBJECT = 5,
    CS_TARGET = 6,
    CS_TEMPLATE_BUTTON = 7, // to CS_TEMPLATE_STACK: the template objects
    CS_TEMPLATE_STACK = 18,
    CS_SELECTED_OBJECT = 19,
    CS_TOP_STACK = 21,
    CS_CLICK_STACK = 22,
    CS_MOUSE_STACK = 23,
    CS_FUNCTION = 24,    // a function naming a field, a text range or a control
};

// One part of a chunk, owned by its chunk.
class LRChunkRange {
public:
    LRChunkRange() = default;
    LRChunkRange(const LRChunkRange &) = delete;
    LRChunkRange &operator=(const LRChunkRange &) = delete;
    // Deletes both expressions (not the next part).
    ~LRChunkRange();

    LRChunkType kind{};  // an ordinal, CT_ID, CT_EXPRESSION or CT_RANGE
    LRChunkType type{};  // what the part designates
    LRChunkType scope{}; // CT_CARD or CT_BACKGROUND written before a control type
    LRExpression *start = nullptr;
    LRExpression *end = nullptr;
    LRChunkRange *next = nullptr; // stacks and groups only
};

// Where a chunk's text comes from when its holder keeps it between reads (a
// variable's value, the text a field keeps): the holder, its stamp, which
// changes with every change of the text, and, when the holder knows them,
// the starts of the text's lines. No owner: a text of its own.
struct LRTextOrigin {
    const void *owner = nullptr;
    uint64_t stamp = 0;
    const std::vector<uint32_t> *lineStarts = nullptr;
    // Asked by a caller that needs only the length of the text: a field
    // then answers it from its paragraphs (sized set) and gives no text.
    bool lengthOnly = false;
    bool sized = false;
    uint32_t length = 0;
};

// The values of the start and end expressions of one text part.
struct LRPartBounds {
    double start = 0.0;
    double end = 0.0;
};

// Counts the elements of one text type in a range of the context's text.
using LRChunkCounter = uint32_t (*)(LRExecContext &ctxt, uint32_t start, uint32_t end);

class LRChunk : public LRExpression {
public:
    // An empty chunk; a destination one receives values (put into).
    explicit LRChunk(bool destination) : source(destination ? CS_DESTINATION : CS_PARTS) {}
    ~LRChunk() override;

    // Reads the phrase at the scanner's next token; the flag tells that the
    // caller has already read "the".
    LRParseStatus parse(LRScanner &sp, bool the) override;
    // The designated value into the context.
    LRExecStatus eval(LRExecContext &ctxt) override;

    // The designated object and, for a control, the card it was found on.
    // ES_ERROR without an error entry for a chunk that designates no object.
    LRExecStatus getObject(LRExecContext &ctxt, LRObject *&found, uint32_t &cardId, bool expand);
    // The designated object, looked up with errors suppressed; null when
    // there is none.
    LRObject *getObjectQuietly(LRExecContext &ctxt);
    // Moves the text parts of another chunk into this one; a part the other
    // has replaces this chunk's part of the same type.
    void takeTextRanges(LRChunk &other);
    // Whether the chunk names a text range (lines, items, words, tokens or
    // characters) rather than a whole object.
    bool designatesRange() const;

    // Puts the context's value into (PT_INTO), after (PT_AFTER) or before
    // (PT_BEFORE) what the chunk designates.
    LRExecStatus set(LRExecContext &ctxt, int preposition);
    // The delete command: removes the designated text range.
    LRExecStatus del(LRExecContext &ctxt);
    // The number of chunks of a type in what the chunk designates, left in
    // the context as a number.
    LRExecStatus countChunks(LRChunkType type, LRChunkType scope, LRExecContext &ctxt);
    // A property of the designated object (objects/LRChunkObjects.cpp): the index
    // (a custom property's key or set name) and the effective flag go to
    // the object unchanged. Setting takes the value from the context and
    // the custom property's name.
    LRExecStatus getProperty(int which, LRExecContext &ctxt, LRStringRef index, bool effective);
    LRExecStatus setProperty(int which, LRExecContext &ctxt, LRStringRef index, LRStringRef name,
                             bool effective);

    // A property of what a range function (the selectedChunk, the
    // foundLine...) or a container's value names, a text range or an
    // object; false when the chunk names nothing that way, leaving it to
    // the caller.
    bool namedRangeProperty(int which, LRExecContext &ctxt, bool setting, bool effective,
                            LRExecStatus &stat);

    // The enable, disable, hilite and unhilite commands (objects/LRChunkMenuItems.cpp):
    // a whole object gets the property (disabled or hilite) set to the
    // truth value; a line of a button, a menu item, is marked in the
    // button's text: "(" before a disabled item, its check or radio mark
    // ("!n" and "!c", "!u" and "!r") on or off.
    LRExecStatus changeMenuItemState(LRExecContext &ctxt, int which, bool value);

    // The byte range of the text parts inside the context's text value.
    // fill inserts missing line and item delimiters into the value;
    // forDelete widens the range over one delimiter or the blanks around.
    LRExecStatus mark(LRExecContext &ctxt, uint32_t &start, uint32_t &end, bool fill, bool forDelete);
    // The zero-based first element and the element count of one text part
    // inside a range, given the values of its expressions. The counter
    // gives the total when the part's kind needs it; positions, when
    // given, keep that total for the next call.
    LRExecStatus markRange(const LRChunkRange *part, const LRPartBounds &bounds, int32_t &first,
                           int32_t &count, LRExecContext &ctxt, uint32_t rangeStart,
                           uint32_t rangeEnd, LRChunkCounter counter,
                           LRChunkPositions *positions = nullptr);
    // Narrows the context's value to the chunk's text range.
    LRExecStatus narrowValue(LRExecContext &ctxt);
    // The range of the text parts inside one card's text of a field;
    // delimiters that filling adds go into the field.
    LRExecStatus markFieldRange(LRExecContext &ctxt, LRField *field, uint32_t cardId,
                                uint32_t &start, uint32_t &end, bool forDelete, bool fill);

    // Helpers of the statements that designate objects: the value of an
    // expression as text (false when it fails); the value as an unsigned
    // id (negatives 0, fractions rounded half up); the stack that
    // stack-file data holds, read from memory (none, with header false,
    // for text without the stack file header).
    static bool evalText(LRExpression *e, LRExecContext &value);
    // The same in a nested context of the running one, the text copied out.
    static bool evalText(LRExpression *e, LRExecContext &ctxt, std::string &out);
    static uint32_t idValue(LRExecContext &value);
    static LRStack *stackFromData(LRExecContext &ctxt, bool &header);

    // A statement's list of chunks joined by "and", at the list's head;
    // PS_ERROR when a chunk does not parse. Freeing a list frees every
    // chunk of it.
    static LRParseStatus parseList(LRScanner &sp, LRChunk *&head, bool destination);
    static void deleteChunkList(LRChunk *&head);

    // Readers for the statements.
    bool hasTextParts() const
    {
        return lines != nullptr || items != nullptr || words != nullptr || tokens != nullptr || chars != nullptr;
    }
    bool hasObjectParts() const;
    LRChunkSource getSource() const { return source; }
    LRVariableRef *getDestinationVariable() const { return variable; }
    bool isMarkedOnly() const { return markedOnly; }
    // The stack part (the first one named), or none.
    const LRChunkRange *getStackPart() const { return stacks; }

    LRChunk *next = nullptr; // the next chunk of a statement's list

private:
    // The text parts, outermost first.
    static constexpr int kTextParts = 5;

    LRParseStatus parseContainer(LRScanner &sp, bool commas, LRChunkSource containerSource);
    LRParseStatus parseDestination(LRScanner &sp, bool the);
    // parse's steps, over what the phrase's words so far leave open.
    struct LRPhrase;
    LRParseStatus parseTermContainer(LRScanner &sp, const LRPhrase &ph, bool afterThe, bool commas);
    LRParseStatus parseWordContainer(LRScanner &sp, const LRPhrase &ph, bool afterThe);
    LRParseStatus parseChunkWord(LRScanner &sp, LRPhrase &ph, LRChunkType d);
    LRParseStatus parseSourceFunction(LRScanner &sp, const LRPhrase &ph, bool afterThe, uint16_t f);
    LRParseStatus parsePart(LRScanner &sp, LRChunkType type, LRChunkType &ordinal,
                            LRChunkRange *&stored);
    bool storePart(LRChunkRange *part);
    LRChunkRange **textSlot(LRChunkType type);
    bool resolveSource(LRObject *&found);
    LRExecStatus expandContainer(LRExecContext &ctxt, LRObject *&found, uint32_t &cardId);
    // getObject's steps (objects/LRChunkObjects.cpp), from the source down to the
    // control.
    struct LRObjectSearch;
    LRExecStatus findStart(LRExecContext &ctxt, LRObjectSearch &s, bool expand, bool &done);
    LRExecStatus findStack(LRObjectSearch &s, LRExecContext &value);
    LRExecStatus findClip(LRObjectSearch &s, LRExecContext &value);
    LRExecStatus findBackground(LRObjectSearch &s, LRExecContext &value);
    LRExecStatus findCard(LRObjectSearch &s, LRExecContext &value);
    LRExecStatus findGroups(LRObjectSearch &s, LRExecContext &value);
    LRExecStatus findControl(LRExecContext &ctxt, LRObjectSearch &s, LRExecContext &value);
    // A phrase whose parts are literals and fixed ordinals keeps what it
    // found, and finds it again while nothing that finding depends on has
    // changed: the count of object changes, the default stack, the current
    // card of the stack searched and its addressing.
    struct LRKeptObject {
        uint64_t epoch = 0; // LRobjectepoch when found; 0: nothing kept
        LRStack *stack = nullptr;
        LRObject *current = nullptr; // the stack's current card then
        LRObject *found = nullptr;
        uint32_t cardId = 0;
    };
    bool mayKeepObject() const;
    bool findKeptObject(LRObject *&found, uint32_t &cardId) const;
    void keepObject(const LRObjectSearch &s);
    LRExecStatus searchObject(LRExecContext &ctxt, LRObjectSearch &s, bool expand);

    // LRChunkText.cpp.
    void textParts(const LRChunkRange *parts[kTextParts]) const;
    // Whether every text part's numbers are literals or variables.
    bool hasPlainParts() const;
    LRExecStatus evalBounds(LRExecContext &ctxt, LRPartBounds bounds[kTextParts]);
    LRExecStatus markWith(LRExecContext &ctxt, const LRPartBounds bounds[kTextParts],
                          const LRTextOrigin &origin, uint32_t &start, uint32_t &end, bool fill,
                          bool forDelete);
    // Narrows a kept text to line, item or word n (a known number) where the
    // starts of its elements are known; false, leaving the text as it was,
    // for any other chunk.
    bool narrowToKnownElement(LRExecContext &ctxt, const LRTextOrigin &kept) const;
    // kept, when given, tells where the text came from.
    LRExecStatus evalContainer(LRExecContext &ctxt, const LRVariable *&origin,
                               LRTextOrigin *kept = nullptr);
    LRExecStatus markVariable(LRExecContext &ctxt, LRExecContext &target, uint32_t &start,
                              uint32_t &end, bool forDelete, const char *&viewed,
                              LRTextOrigin &kept);
    // The destination variable as the origin of the text target views (no
    // owner when it views something else), and after an edit of it from
    // editStart on, what the positions knew of it kept for the new value.
    LRTextOrigin destinationOrigin(const LRExecContext &target) const;
    void keepDestinationPositions(const LRTextOrigin &before, uint32_t editStart) const;
    LRExecStatus putIntoVariable(LRExecContext &ctxt, int preposition);
    // putIntoVariable after, before, or into a part of the variable.
    LRExecStatus putIntoVariablePart(LRExecContext &ctxt, int preposition);
    // objects/LRChunkObjects.cpp: objects as text containers.
    LRExecStatus resolveQuietly(LRExecContext &ctxt, LRObject *&found, uint32_t &cardId);
    LRExecStatus objectText(LRExecContext &ctxt, LRTextOrigin *kept);
    LRExecStatus putIntoObject(LRExecContext &ctxt, int preposition);
    // Writes the URL's contents (read first when only a part changes).
    LRExecStatus putIntoUrl(LRExecContext &ctxt, int preposition);
    LRExecStatus deleteFromObject(LRExecContext &ctxt);
    LRExecStatus countObjects(LRChunkType type, LRChunkType scope, LRExecContext &ctxt);

    LRChunkRange *url = nullptr;
    LRChunkRange *stacks = nullptr;
    LRChunkRange *background = nullptr;
    LRChunkRange *card = nullptr;
    LRChunkRange *groups = nullptr;
    LRChunkRange *object = nullptr;
    LRChunkRange *lines = nullptr;
    LRChunkRange *tokens = nullptr;
    LRChunkRange *items = nullptr;
    LRChunkRange *words = nullptr;
    LRChunkRange *chars = nullptr;
    LRExpression *container = nullptr;
    LRVariableRef *variable = nullptr;
    LRObject *meObject = nullptr;
    LRChunkSource source;
    uint32_t function = 0;
    bool markedOnly = false;
    int8_t keeps = -1; // whether the phrase may keep its object; -1 not yet known
    LRKeptObject kept;
};
