/*
 * Holds a control's per-card content in one of two text forms and moves it between memory and
 * stack files. The top bit of the id word tells which form counts, and since that word is written
 * and read whole, a loaded record knows what follows it. Text may stay flat until getParagraphs
 * splits it into a ring, which also happens when saveText finds it too long. The free functions
 * work on the rings of such records that link one control's cards.
 */
#include "stacks/LRCardContent.h"
#include "fields/LRTextRun.h"
#include "stacks/LRRecordTags.h"

#include "fields/LRTextParagraph.h"
#include "system/LRBinary.h"

// The copied id word carries the flat-text bit, so it matches whichever text form the source used.
LRCardContent::LRCardContent(const LRCardContent &other)
    : LRListNode(other), idWord(other.idWord), hilite(other.hilite),
      paragraphs(copyParagraphs(other.paragraphs)), flatText(other.flatText)
{
}

LRCardContent::~LRCardContent()
{
    deleteParagraphs(paragraphs);
}

LRTextParagraph *LRCardContent::getParagraphs()
{
    if (isFlat()) {
        size_t start = 0;
        while (start < flatText.size()) {
            size_t end = flatText.find('\n', start);
            if (end == std::string::npos)
                end = flatText.size();
            if (end > start) {
                LRTextParagraph *p = new LRTextParagraph;
                p->setText(flatText.substr(start, end - start));
                p->appendTo(&paragraphs);
            }
            // With "a\n\nb" the passes start at 0, 2 and 3: "a", an empty piece that is skipped,
            // then "b". The last pass puts start beyond the size, which ends the loop.
            start = end + 1;
        }
        flatText.clear();
        flatText.shrink_to_fit();
        // Left set, the bit would make saveText write the emptied flat text instead of the ring.
        idWord &= ~LR_FLAT_TEXT;
    }
    // Also reached when the flat text was empty or held only line feeds, so callers never get
    // null.
    if (paragraphs == nullptr)
        paragraphs = new LRTextParagraph;
    return paragraphs;
}

void LRCardContent::setParagraphs(LRTextParagraph *ring)
{
    idWord &= ~LR_FLAT_TEXT;
    flatText.clear();
    paragraphs = ring;
}

void LRCardContent::setFlatText(std::string text)
{
    deleteParagraphs(paragraphs);
    flatText = std::move(text);
    idWord |= LR_FLAT_TEXT;
}

void deleteCardContents(LRCardContent *&head)
{
    while (head != nullptr)
        delete static_cast<LRCardContent *>(head->removeFrom(&head));
}

LRCardContent *findCardContent(LRCardContent *head, uint32_t cardId)
{
    if (head == nullptr)
        return nullptr;
    LRCardContent *c = head;
    do {
        // getCardId masks the flat-text bit, so flat records match as well.
        if (c->getCardId() == cardId)
            return c;
        c = c->next();
    } while (c != head);
    return nullptr;
}

int LRCardContent::saveHilite(LRStream *stream) const
{
    int r;
    if ((r = writeU8(TAG_BUTTON_DATA, stream)) != 0 || (r = writeU32(idWord, stream)) != 0)
        return r;
    return writeU8(hilite != 0 ? 1 : 0, stream);
}

int LRCardContent::loadHilite(LRStream *stream)
{
    uint8_t stored;
    int r;
    if ((r = readU32(idWord, stream)) != 0 || (r = readU8(stored, stream)) != 0)
        return r;
    // A mixed hilite (2) was saved as 1, so it comes back as plain on.
    hilite = stored != 0 ? 1 : 0;
    return 0;
}

bool LRCardContent::isBare()
{
    if (isFlat())
        return flatText.empty();
    if (paragraphs == nullptr)
        return true;
    if (!paragraphs->isAlone() || paragraphs->getLength() != 0)
        return false;
    // Runs are merged before counting them, which is why this query is not const.
    paragraphs->mergeRuns();
    LRTextRun *run = paragraphs->getRuns();
    return run == nullptr || (run->isAlone() && !run->hasAttributes() && !run->isUnicode());
}

int LRCardContent::saveText(LRStream *stream)
{
    // A one-byte count holds 254 bytes and the ending zero.
    if (isFlat() && flatText.size() > 254)
        getParagraphs();
    int r;
    // Written only after the possible split above, because that clears the flat-text bit in the id
    // word.
    if ((r = writeU8(TAG_FIELD_TEXT, stream)) != 0 || (r = writeU32(idWord, stream)) != 0)
        return r;
    if (isFlat())
        return writeCString(flatText, stream, 1);
    if (paragraphs == nullptr)
        return 0;
    LRTextParagraph *p = paragraphs;
    do {
        if ((r = p->save(stream)) != 0)
            return r;
        p = p->next();
    } while (p != paragraphs);
    return 0;
}

int LRCardContent::loadText(LRStream *stream, LRField *field, const char *version)
{
    int r;
    if ((r = readU32(idWord, stream)) != 0)
        return r;
    if (isFlat())
        return readCString(flatText, stream, 1);
    return readRecordsOfTag(TAG_PARAGRAPH, stream, [&] {
        LRTextParagraph *p = new LRTextParagraph;
        p->setField(field);
        int status = p->load(stream, version);
        // The failed paragraph is not in the ring yet, so it is deleted here; those already
        // appended stay with this record.
        if (status != 0) {
            delete p;
            return status;
        }
        p->appendTo(&paragraphs);
        return 0;
    });
}
