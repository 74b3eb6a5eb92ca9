// Parsing chunk phrases and resolving their object part.

#include "script/LRChunk.h"

#include <cstdio>

#include "core/LRCharsets.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRListOrder.h"
#include "script/LRExecContext.h"
#include "script/LRHandler.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariableRef.h"

namespace {

// Functions that name a field, a text range in one, or a control.
bool isFieldFunction(uint16_t f)
{
    switch (f) {
    case F_CLICK_CHAR_CHUNK: case F_CLICK_CHUNK: case F_CLICK_FIELD: case F_CLICK_LINE:
    case F_CLICK_TEXT: case F_FOCUSED_OBJECT: case F_FOUND_CHUNK: case F_FOUND_FIELD:
    case F_FOUND_LINE: case F_FOUND_TEXT: case F_MOUSE_CHAR_CHUNK: case F_MOUSE_CHUNK:
    case F_MOUSE_CONTROL: case F_MOUSE_TEXT: case F_SELECTED_CHUNK: case F_SELECTED_FIELD:
    case F_SELECTED_IMAGE: case F_SELECTED_LINE: case F_SELECTED_TEXT:
        return true;
    default:
        return false;
    }
}

// The template functions and sources run in the same order.
static_assert(consecutiveNumbers({F_TEMPLATE_BUTTON, F_TEMPLATE_CARD, F_TEMPLATE_FIELD,
                                  F_TEMPLATE_GROUP, F_TEMPLATE_IMAGE, F_TEMPLATE_GRAPHIC,
                                  F_TEMPLATE_EPS, F_TEMPLATE_SCROLLBAR, F_TEMPLATE_AUDIO_CLIP,
                                  F_TEMPLATE_VIDEO_CLIP, F_TEMPLATE_PLAYER, F_TEMPLATE_STACK}));
static_assert(F_TEMPLATE_STACK - F_TEMPLATE_BUTTON == CS_TEMPLATE_STACK - CS_TEMPLATE_BUTTON);

// The source that an object function gives, or CS_PARTS.
LRChunkSource objectFunctionSource(uint16_t f)
{
    if (f >= F_TEMPLATE_BUTTON && f <= F_TEMPLATE_STACK)
        return LRChunkSource(f - F_TEMPLATE_BUTTON + CS_TEMPLATE_BUTTON);
    switch (f) {
    case F_CLICK_STACK: return CS_CLICK_STACK;
    case F_ME: return CS_ME;
    case F_MENU_OBJECT: return CS_MENU_OBJECT;
    case F_MOUSE_STACK: return CS_MOUSE_STACK;
    case F_SELECTED_OBJECT: return CS_SELECTED_OBJECT;
    case F_TARGET: return CS_TARGET;
    case F_TOP_STACK: return CS_TOP_STACK;
    default: return CS_PARTS;
    }
}

void deleteList(LRChunkRange *part)
{
    while (part != nullptr) {
        LRChunkRange *following = part->next;
        delete part;
        part = following;
    }
}

bool isTextType(int type)
{
    return type >= CT_LINE && type <= CT_CHARACTER;
}

} // namespace

LRChunkRange::~LRChunkRange()
{
    delete start;
    delete end;
}

LRChunk::~LRChunk()
{
    delete url;
    deleteList(stacks);
    delete background;
    delete card;
    deleteList(groups);
    delete object;
    delete lines;
    delete tokens;
    delete items;
    delete words;
    delete chars;
    delete container;
    delete variable;
}

bool LRChunk::hasObjectParts() const
{
    return url != nullptr || stacks != nullptr || background != nullptr || card != nullptr ||
           groups != nullptr || object != nullptr;
}

LRChunkRange **LRChunk::textSlot(LRChunkType type)
{
    switch (type) {
    case CT_LINE: return &lines;
    case CT_ITEM: return &items;
    case CT_WORD: return &words;
    case CT_TOKEN: return &tokens;
    case CT_CHARACTER: return &chars;
    default: return nullptr;
    }
}

// Stores a new part in its slot by type; a part of no slot is dropped.
bool LRChunk::storePart(LRChunkRange *part)
{
    switch (part->type) {
    case CT_URL:
    case CT_URL_HEADER:
        delete url;
        url = part;
        return true;
    case CT_STACK:
        part->next = stacks;
        stacks = part;
        return true;
    case CT_BACKGROUND:
        delete background;
        background = part;
        return true;
    case CT_CARD:
        delete card;
        card = part;
        return true;
    case CT_GROUP:
        part->next = groups;
        groups = part;
        return true;
    default:
        break;
    }
    if ((part->type >= CT_AUDIO_CLIP && part->type <= CT_VIDEO_CLIP) ||
        (part->type >= CT_LAYER && part->type <= CT_FIELD)) {
        delete object;
        object = part;
        return true;
    }
    if (LRChunkRange **slot = textSlot(part->type)) {
        delete *slot;
        *slot = part;
        return true;
    }
    fprintf(stderr, "LRChunk: ERROR bad chunk type %d\n", int(part->type));
    delete part;
    return false;
}

// Reads the kind and the expression of a part of the given type and
// stores it; stored is null when the part has no place in a chunk.
LRParseStatus LRChunk::parsePart(LRScanner &sp, LRChunkType type, LRChunkType &ordinal,
                                 LRChunkRange *&stored)
{
    stored = nullptr;
    LRChunkRange *part = new LRChunkRange;
    part->type = type;
    LRCharClass cls;
    if (type == CT_BACKGROUND || type == CT_CARD) {
        // "card field 2": a control type with the card or background as scope.
        LRParseStatus stat = sp.next(cls);
        if (stat == PS_ERROR) {
            delete part;
            return PS_ERROR;
        }
        const LRKeyword *kw;
        if (stat == PS_NORMAL && cls == CC_WORD && sp.lookup(KT_MAIN, kw) == PS_NORMAL &&
            kw->type == TT_CHUNK && kw->which >= CT_LAYER && kw->which <= CT_FIELD) {
            part->type = LRChunkType(kw->which);
            part->scope = type;
        } else if (stat == PS_NORMAL) {
            sp.backup();
        }
    }
    if (ordinal != CT_UNDEFINED) {
        part->kind = ordinal;
        ordinal = CT_UNDEFINED;
    } else {
        part->kind = CT_EXPRESSION;
        LRParseStatus stat = sp.next(cls);
        const LRKeyword *kw;
        if (stat == PS_NORMAL && cls == CC_WORD && sp.lookup(KT_MAIN, kw) == PS_NORMAL &&
            kw->type == TT_PROPERTY)
            part->kind = CT_ID;
        else if (stat == PS_NORMAL)
            sp.backup();
        if (sp.parseExpression(part->type < CT_LINE, false, part->start) != PS_NORMAL) {
            delete part;
            return parseFailure(E_CHUNK_BAD_PART, sp);
        }
    }
    if (storePart(part))
        stored = part;
    return PS_NORMAL;
}

// A word naming the destination variable: a handler variable, else a new
// handler local.
LRParseStatus LRChunk::parseDestination(LRScanner &sp, bool the)
{
    LRHandler *handler = sp.getHandler();
    if (the || handler == nullptr)
        return parseFailure(E_CHUNK_BAD_DEST, sp);
    LRStringRef word = sp.getToken();
    if (handler->findVariable(word, variable) != PS_NORMAL) {
        LRExpression *constant = nullptr;
        if (LRexplicitvariables || sp.lookupConstant(constant) == PS_NORMAL) {
            delete constant;
            return parseFailure(E_CHUNK_BAD_DEST, sp);
        }
        handler->newVariable(word, LRStringRef(), variable);
    }
    if (variable->parseIndex(sp) != PS_NORMAL)
        return PS_ERROR;
    source = CS_VARIABLE;
    return PS_NORMAL;
}

// The rest of the phrase is one term, the container; the tokens that start
// it have been pushed back.
LRParseStatus LRChunk::parseContainer(LRScanner &sp, bool commas, LRChunkSource containerSource)
{
    if (sp.parseExpression(true, commas, container) != PS_NORMAL)
        return parseFailure(E_CHUNK_BAD_CONTAINER, sp);
    source = containerSource;
    return PS_NORMAL;
}

// What the words of a chunk phrase read so far leave open.
struct LRChunk::LRPhrase {
    bool the;                           // "the" read for the next word
    bool theRead = false;               // the token before this one was "the"
    LRChunkType ordinal = CT_UNDEFINED; // an ordinal waiting for its part
    LRChunkRange *last = nullptr;       // the last part stored
    int lastType = CT_UNDEFINED;
    bool needsContainer = true;
};

// Pushes back the current token and a "the" read right before it.
static void pushBack(LRScanner &sp, bool afterThe)
{
    sp.backup();
    if (afterThe)
        sp.backup();
}

// A token that is no plain word: the end of the phrase, or the start of a
// container that is a term.
LRParseStatus LRChunk::parseTermContainer(LRScanner &sp, const LRPhrase &ph, bool afterThe,
                                          bool commas)
{
    if (!ph.needsContainer) {
        sp.backup();
        return PS_NORMAL;
    }
    if (hasObjectParts())
        return parseFailure(E_CHUNK_NO_CONTAINER, sp);
    if (source != CS_PARTS)
        return parseFailure(E_CHUNK_CONTAINER_NOT_WORD, sp);
    pushBack(sp, afterThe);
    return parseContainer(sp, commas, CS_PARTS);
}

// A word no table holds, or a property: the end of the phrase, else the
// destination variable or a container expression.
LRParseStatus LRChunk::parseWordContainer(LRScanner &sp, const LRPhrase &ph, bool afterThe)
{
    if (!ph.needsContainer) {
        sp.backup();
        return PS_NORMAL;
    }
    if (source == CS_DESTINATION && !hasObjectParts())
        return parseDestination(sp, ph.the);
    pushBack(sp, afterThe);
    return parseContainer(sp, false, CS_EXPRESSION);
}

// A chunk type word: an ordinal for the part that follows, or a part,
// which comes after the parts inside it.
LRParseStatus LRChunk::parseChunkWord(LRScanner &sp, LRPhrase &ph, LRChunkType d)
{
    int typeClass = chunkTypeClass(d);
    if (typeClass == CT_ORDINAL) {
        ph.ordinal = d;
        ph.the = false;
        return PS_NORMAL;
    }
    if (typeClass != CT_TYPES)
        return parseFailure(E_CHUNK_BAD_WORD, sp);
    if (ph.lastType != CT_UNDEFINED &&
        (d > ph.lastType || (d == ph.lastType && d != CT_STACK && d != CT_GROUP)))
        return parseFailure(E_CHUNK_PART_ORDER, sp);
    LRChunkRange *stored;
    if (parsePart(sp, d, ph.ordinal, stored) != PS_NORMAL)
        return PS_ERROR;
    if (stored != nullptr) {
        ph.last = stored;
        ph.lastType = stored->type;
    }
    ph.needsContainer = ph.needsContainer && stored != nullptr && isTextType(stored->type);
    ph.the = false;
    return PS_NORMAL;
}

// A function word: a field or object function as the source, with an
// optional "()", else the end of the phrase or a container expression.
LRParseStatus LRChunk::parseSourceFunction(LRScanner &sp, const LRPhrase &ph, bool afterThe,
                                           uint16_t f)
{
    const bool destination = source == CS_DESTINATION;
    function = f;
    // The plural names of the selected-object function ("the number of
    // lines of the selectedObjects") stand for its list of long ids, one
    // per line, where the singular ones name the first selected object.
    LRStringRef word = sp.getToken();
    bool list = f == F_SELECTED_OBJECT && (equalNoCase(word, LRStringRef("selectedobjects")) ||
                                           equalNoCase(word, LRStringRef("selobjs")));
    if (list && !destination) {
        pushBack(sp, afterThe);
        return parseContainer(sp, false, CS_EXPRESSION);
    }
    if (isFieldFunction(f)) {
        if (!destination && hasTextParts()) {
            pushBack(sp, afterThe);
            return parseContainer(sp, false, CS_EXPRESSION);
        }
        source = CS_FUNCTION;
    } else if (LRChunkSource s = objectFunctionSource(f); s != CS_PARTS) {
        source = s;
        if (s == CS_ME)
            meObject = sp.getObject();
    } else {
        if (ph.needsContainer && !destination) {
            pushBack(sp, afterThe);
            return parseContainer(sp, false, CS_EXPRESSION);
        }
        sp.backup();
        // A destination chunk fails here without an entry of its own.
        return ph.needsContainer ? PS_ERROR : PS_NORMAL;
    }
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_ERROR)
        return PS_ERROR;
    if (stat == PS_NORMAL && cls == CC_LPAREN) {
        if (sp.next(cls) != PS_NORMAL || cls != CC_RPAREN)
            return parseFailure(E_CHUNK_BAD_CONTAINER, sp);
    } else if (stat == PS_NORMAL) {
        sp.backup();
    }
    return PS_NORMAL;
}

LRParseStatus LRChunk::parse(LRScanner &sp, bool the)
{
    bool positioned = false;
    const bool destination = source == CS_DESTINATION;
    LRPhrase ph{the};

    for (;;) {
        LRCharClass cls;
        LRParseStatus stat = sp.next(cls);
        if (stat == PS_ERROR)
            return PS_ERROR;
        if (!positioned) {
            // Errors of the chunk point at its first word.
            setPosition(sp);
            positioned = true;
        }
        if (stat != PS_NORMAL) {
            if (!ph.needsContainer)
                return PS_NORMAL;
            return parseFailure(E_CHUNK_NO_CONTAINER, sp);
        }
        const bool afterThe = ph.theRead;
        ph.theRead = false;
        if (cls != CC_WORD) // a number, a literal, a parenthesis or an operator
            return parseTermContainer(sp, ph, false, true);
        const LRKeyword *kw = nullptr;
        bool keyword = sp.lookup(KT_MAIN, kw) == PS_NORMAL;
        if (!keyword || kw->type == TT_PROPERTY)
            return parseWordContainer(sp, ph, afterThe);
        switch (kw->type) {
        case TT_THE:
            if (!destination && hasTextParts()) {
                sp.backup();
                return parseContainer(sp, false, CS_EXPRESSION);
            }
            ph.the = true;
            ph.theRead = true;
            continue;
        case TT_CHUNK:
            if (parseChunkWord(sp, ph, LRChunkType(kw->which)) != PS_NORMAL)
                return PS_ERROR;
            continue;
        case TT_FUNCTION:
            return parseSourceFunction(sp, ph, afterThe, kw->which);
        case TT_PREP:
            if (ph.needsContainer)
                return parseFailure(E_CHUNK_PREPOSITION, sp);
            sp.backup();
            return PS_NORMAL;
        case TT_OF:
            ph.needsContainer = true;
            continue;
        case TT_IN:
            if (ph.needsContainer)
                continue;
            sp.backup();
            return PS_NORMAL;
        case TT_TO:
            if (ph.last == nullptr || !isTextType(ph.last->type)) {
                // It belongs to the statement (move button 1 to 100,100).
                sp.backup();
                return ph.needsContainer ? parseFailure(E_CHUNK_NO_CONTAINER, sp) : PS_NORMAL;
            }
            if (ph.last->kind == CT_RANGE)
                return parseFailure(E_CHUNK_SECOND_RANGE, sp);
            ph.last->kind = CT_RANGE;
            if (sp.parseExpression(false, false, ph.last->end) != PS_NORMAL)
                return parseFailure(E_CHUNK_BAD_RANGE_END, sp);
            continue;
        case TT_PLURAL:
            if (kw->which != CT_MARKED)
                return parseFailure(E_CHUNK_NO_CONTAINER, sp);
            markedOnly = true;
            continue;
        default: // operators and other keywords
            return parseTermContainer(sp, ph, afterThe, false);
        }
    }
}

void LRChunk::takeTextRanges(LRChunk &other)
{
    LRChunkRange **mine[] = {&lines, &items, &words, &tokens, &chars};
    LRChunkRange **theirs[] = {&other.lines, &other.items, &other.words, &other.tokens, &other.chars};
    for (int i = 0; i < kTextParts; i++) {
        if (*theirs[i] == nullptr)
            continue;
        delete *mine[i];
        *mine[i] = *theirs[i];
        *theirs[i] = nullptr;
    }
}

LRParseStatus LRChunk::parseList(LRScanner &sp, LRChunk *&head, bool destination)
{
    LRChunk **tail = &head;
    for (;;) {
        LRChunk *chunk = new LRChunk(destination);
        *tail = chunk;
        tail = &chunk->next;
        if (chunk->parse(sp, false) != PS_NORMAL)
            return PS_ERROR;
        if (sp.skipToken(KT_MAIN, TT_BINOP, 0) != PS_NORMAL)
            return PS_NORMAL;
        if (sp.getTokenBuffer().view() != "and") {
            sp.backup();
            return PS_NORMAL;
        }
    }
}

void LRChunk::deleteChunkList(LRChunk *&head)
{
    while (head != nullptr) {
        LRChunk *next = head->next;
        delete head;
        head = next;
    }
}
