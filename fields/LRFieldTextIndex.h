// The flat text of one card's text of a field (its paragraphs joined by
// line feeds) with where each paragraph starts in it and, while the field
// shows that text laid out, where each paragraph's top lies. It is made on
// the first read after a change; a replacement of a range keeps it by
// splicing in only the paragraphs the edit touched, so that reads and
// edits at any line cost what that line costs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LRTextParagraph;

class LRFieldTextIndex {
public:
    // Whether the index stands for that card's ring as it is now.
    bool holds(uint32_t card, const LRTextParagraph *head) const
    {
        return valid && card == cardId && head == ring;
    }
    // Every change of the text the index does not follow passes here.
    void invalidate()
    {
        valid = topsValid = false;
        stamp = ++lastStamp;
    }
    // Made anew from the ring (none: an empty text).
    void build(uint32_t card, LRTextParagraph *head);
    std::string_view text() const { return flat; }
    // Changes with every change of the text, kept or not.
    uint64_t getStamp() const { return stamp; }

    size_t count() const { return paragraphs.size(); }
    // Where each paragraph starts: the starts of the lines of the text,
    // unless a UTF-16 run holds a byte 10 inside a character (then none).
    const std::vector<uint32_t> *lineStarts() const
    {
        return valid && feeds + 1 == starts.size() ? &starts : nullptr;
    }
    LRTextParagraph *paragraph(size_t i) const { return paragraphs[i]; }
    uint32_t startOf(size_t i) const { return starts[i]; }
    // The paragraph an offset falls in (each takes its bytes and its line
    // feed), the last one for an offset past the text.
    size_t paragraphAt(uint32_t offset) const;

    // The tops of the paragraphs below the first one, at the heights of
    // their lines (each fixedHeight high when that is not 0).
    void fillTops(int32_t fixedHeight);
    bool hasTops() const { return topsValid; }
    int32_t topOf(size_t i) const { return tops[i]; }
    void dropTops() { topsValid = false; }

    // After an edit of paragraphs first to last (their bytes and line feeds
    // were [startOf(first), the start of last + 1)): the paragraphs from
    // `from` up to `stop` (none: the end of the ring at head) take their
    // place. The tops go until retop puts them back.
    void splice(size_t first, size_t last, LRTextParagraph *from, LRTextParagraph *stop,
                LRTextParagraph *head);
    // Once the paragraphs of the last splice are laid out again: their tops
    // from the heights of their lines, the tops below moved by how much
    // taller they are than those they replaced. Nothing when the tops were
    // not kept before the splice.
    void retop(int32_t fixedHeight);

private:
    std::string flat;
    std::vector<LRTextParagraph *> paragraphs;
    std::vector<uint32_t> starts;
    std::vector<int32_t> tops;
    const LRTextParagraph *ring = nullptr;
    uint32_t cardId = 0;
    uint64_t stamp = 0;
    // Stamps are never given twice, whichever field's text they stamp.
    static inline uint64_t lastStamp = 0;
    size_t feeds = 0; // the bytes 10 of the flat text
    bool valid = false;
    bool topsValid = false;
    // What the last splice leaves for retop: where its paragraphs are, the
    // top of the first and the height of those they replaced (-1: none
    // below them), while the tops it found were kept.
    size_t splicedFirst = 0;
    size_t splicedCount = 0;
    int32_t splicedTop = 0;
    int64_t replacedHeight = -1;
    bool retopPending = false;
};
