/*
 * Keeps a ring of paragraphs as one flat string with parallel arrays of pointers, byte starts and
 * tops; an index i means the same paragraph in each array. build walks the ring to make the string
 * and the starts, and fillTops sums heights into tops. After an edit splice swaps only the touched
 * entries and puts aside what it knew of the tops. The new paragraphs must then be laid out before
 * retop reads their heights and makes the tops valid again.
 */
#include "fields/LRFieldTextIndex.h"

#include <algorithm>
#include <cstring>

#include "core/LROffsetShift.h"
#include "fields/LRTextParagraph.h"

// The bytes 10 of a text.
static size_t countFeeds(const char *p, size_t n)
{
    size_t found = 0;
    const char *end = p + n;
    while (p < end) {
        const void *hit = memchr(p, '\n', size_t(end - p));
        if (hit == nullptr)
            break;
        found++;
        p = static_cast<const char *>(hit) + 1;
    }
    return found;
}

void LRFieldTextIndex::build(uint32_t card, LRTextParagraph *head)
{
    invalidate();
    retopPending = false;
    flat.clear();
    paragraphs.clear();
    starts.clear();
    tops.clear();
    size_t size = 0, n = 0;
    LRTextParagraph *p = head;
    do {
        size += p->getLength() + 1;
        n++;
        p = p->next();
    } while (p != head);
    // Each paragraph was counted with a line feed, but the last has none: "ab" and "c" count 3 +
    // 2, and the text "ab\nc" takes 4 bytes.
    flat.reserve(size - 1);
    paragraphs.reserve(n);
    starts.reserve(n);
    p = head;
    do {
        if (p != head)
            flat += '\n';
        starts.push_back(uint32_t(flat.size()));
        paragraphs.push_back(p);
        flat.append(p->getText());
        p = p->next();
    } while (p != head);
    feeds = countFeeds(flat.data(), flat.size());
    ring = head;
    cardId = card;
    valid = true;
}

size_t LRFieldTextIndex::paragraphAt(uint32_t offset) const
{
    // Finds the first start beyond the offset and steps back one. With starts 0 and 3, offset 2
    // (the line feed of "ab") gives 0 and offset 3 gives 1.
    auto above = std::upper_bound(starts.begin(), starts.end(), offset);
    return size_t(above - starts.begin()) - 1;
}

void LRFieldTextIndex::fillTops(int32_t fixedHeight)
{
    retopPending = false;
    tops.resize(paragraphs.size());
    int32_t y = 0;
    for (size_t i = 0; i < paragraphs.size(); i++) {
        tops[i] = y;
        y += paragraphs[i]->getHeight(fixedHeight);
    }
    topsValid = true;
}

void LRFieldTextIndex::splice(size_t first, size_t last, LRTextParagraph *from,
                              LRTextParagraph *stop, LRTextParagraph *head)
{
    bool hadTops = topsValid;
    topsValid = retopPending = false;
    stamp = ++lastStamp;
    size_t n = paragraphs.size();
    uint32_t base = starts[first];
    // The old region stops before the line feed that follows paragraph last, so that feed stays in
    // place and region needs none at its end.
    uint32_t oldEnd = last + 1 < n ? starts[last + 1] - 1 : uint32_t(flat.size());
    std::string region;
    std::vector<LRTextParagraph *> fresh;
    for (LRTextParagraph *q = from;;) {
        if (!fresh.empty())
            region += '\n';
        region.append(q->getText());
        fresh.push_back(q);
        q = q->next();
        if (q == stop || q == head)
            break;
    }
    // Read before the arrays change: afterwards tops[last + 1] could be another paragraph's.
    if (hadTops) {
        splicedTop = tops[first];
        replacedHeight = last + 1 < n ? int64_t(tops[last + 1]) - tops[first] : -1;
    }
    // The old line feeds must be counted before the replacement overwrites them.
    size_t gone10 = countFeeds(flat.data() + base, oldEnd - base);
    if (region.size() == oldEnd - base)
        flat.replace(base, region.size(), region); // in place
    else
        flat.replace(base, oldEnd - base, region);
    feeds = feeds - gone10 + countFeeds(region.data(), region.size());
    // Offsets past the region move by the change of its length (modulo
    // 2^32, as the offsets are kept).
    uint32_t shift = uint32_t(region.size()) - (oldEnd - base);
    size_t gone = last + 1 - first;
    // With as many new paragraphs as old ones the slots are simply overwritten below; otherwise
    // the arrays open or close a gap at first.
    if (gone != fresh.size()) {
        paragraphs.erase(paragraphs.begin() + long(first), paragraphs.begin() + long(last + 1));
        paragraphs.insert(paragraphs.begin() + long(first), fresh.size(), nullptr);
        starts.erase(starts.begin() + long(first), starts.begin() + long(last + 1));
        starts.insert(starts.begin() + long(first), fresh.size(), 0);
    }
    uint32_t at = base;
    for (size_t k = 0; k < fresh.size(); k++) {
        paragraphs[first + k] = fresh[k];
        starts[first + k] = at;
        at += fresh[k]->getLength() + 1;
    }
    size_t moved = first + fresh.size();
    if (shift != 0)
        shiftOffsets(starts.data() + moved, starts.size() - moved, shift);
    if (hadTops && tops.size() == n) {
        if (gone != fresh.size()) {
            tops.erase(tops.begin() + long(first), tops.begin() + long(first + gone));
            tops.insert(tops.begin() + long(first), fresh.size(), 0);
        }
        splicedFirst = first;
        splicedCount = fresh.size();
        retopPending = true;
    }
    ring = head;
}

void LRFieldTextIndex::retop(int32_t fixedHeight)
{
    // An invalidate since the splice clears valid, and the saved figures then no longer apply.
    if (!retopPending || !valid)
        return;
    retopPending = false;
    int32_t y = splicedTop;
    for (size_t k = 0; k < splicedCount; k++) {
        tops[splicedFirst + k] = y;
        y += paragraphs[splicedFirst + k]->getHeight(fixedHeight);
    }
    if (replacedHeight >= 0) {
        // Paragraphs 45 high in place of 30 move each top below by 15.
        int32_t shift = int32_t(int64_t(y - splicedTop) - replacedHeight);
        if (shift != 0)
            for (size_t i = splicedFirst + splicedCount; i < tops.size(); i++)
                tops[i] += shift;
    }
    topsValid = true;
}
