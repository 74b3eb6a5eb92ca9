// The field's record in stack files (tag 10) and its per-card texts
// (tag 11) after it.
#include "fields/LRField.h"

#include "controls/LRScrollbar.h"
#include "fields/LRTextParagraph.h"
#include "stacks/LRCardContent.h"
#include "stacks/LRRecordTags.h"
#include "system/LRBinary.h"

int LRField::save(LRStream *stream)
{
    setFlag(FF_TAB_STOPS, !tabStops.empty());
    int r;
    if ((r = writeU8(TAG_FIELD, stream)) != 0 || (r = saveAttributes(stream)) != 0)
        return r;
    for (int16_t m : {leftMargin, rightMargin, topMargin, bottomMargin, firstIndent})
        if ((r = writeI16(m, stream)) != 0)
            return r;
    if (getFlag(FF_TAB_STOPS)) {
        if ((r = writeU16(uint16_t(tabStops.size()), stream)) != 0)
            return r;
        for (int16_t stop : tabStops)
            if ((r = writeU16(uint16_t(stop), stream)) != 0)
                return r;
    }
    if ((r = savePropertySets(stream)) != 0)
        return r;
    if (contents != nullptr) {
        // The shown card's text first: the head of the ring.
        LRCardContent *c = contents;
        do {
            // A card's empty text, made when the field was shown there,
            // is no record: a field never shown reads back the same.
            if (!c->isBare() && (r = c->saveText(stream)) != 0)
                return r;
            c = c->next();
        } while (c != contents);
    }
    // The scrollbars' own records wait for the scrollbar control; the
    // flags bring them back.
    return 0;
}

int LRField::load(LRStream *stream, const char *version)
{
    int r;
    if ((r = loadAttributes(stream, version)) != 0)
        return r;
    for (int16_t *m : {&leftMargin, &rightMargin, &topMargin, &bottomMargin, &firstIndent})
        if ((r = readI16(*m, stream)) != 0)
            return r;
    tabStops.clear();
    if (getFlag(FF_TAB_STOPS)) {
        uint16_t count;
        if ((r = readU16(count, stream)) != 0)
            return r;
        for (uint16_t i = 0; i < count; i++) {
            uint16_t stop;
            if ((r = readU16(stop, stream)) != 0)
                return r;
            tabStops.push_back(int16_t(stop));
        }
    }
    if (compareVersion(version, "2.0") <= 0) {
        rectInset(rect, rect, LRfocusborderwidth);
        if (isList())
            flags |= F_TRAVERSAL_ON;
    }
    if (getFlag(FF_VGRID))
        flags |= FF_DONT_WRAP;
    if ((r = loadPropertySets(stream)) != 0)
        return r;
    makeScrollbar(true, getFlag(FF_VSCROLLBAR));
    makeScrollbar(false, getFlag(FF_HSCROLLBAR));
    return readTaggedRecords(stream, [&](uint8_t tag) {
        if (tag == TAG_SCROLLBAR && (vScrollbar != nullptr || hScrollbar != nullptr))
            return 2; // the scrollbar record cannot be read yet
        if (tag != TAG_FIELD_TEXT)
            return LR_NOT_A_RECORD;
        LRCardContent *record = new LRCardContent;
        int status = record->loadText(stream, this, version);
        if (status != 0) {
            delete record;
            return status;
        }
        record->appendTo(&contents);
        textChanged();
        return 0;
    });
}
