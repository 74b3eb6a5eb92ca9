// The graphic's lifecycle, its properties and its record (tag 18).
#include "controls/LRGraphic.h"

#include <algorithm>
#include <string>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRNumbers.h"
#include "objects/LRPropertyValues.h"
#include "objects/LRPropertyRows.h"
#include "stacks/LRRecordTags.h"
#include "system/LRBinary.h"

namespace {

// A style's number is its index here: setStyle stores the index in the flags and getProperty looks
// the name up by it. Another order would change the styles of saved records.
const char *const kStyleNames[7] = {"rectangle", "roundrect", "polygon", "curve",
                                    "oval",      "regular",   "line"};

// Angles are kept in 0 to 359.
int16_t normalizedAngle(int n)
{
    // Whole turns are added first because % keeps the sign of a negative number. -90 becomes 270,
    // while 360 and 720 become 0.
    while (n < 0)
        n += 360;
    return int16_t(n % 360);
}

// extra: the rectangle follows the points after a change.
constexpr LRFlagRow<> kFlagRows[] = {
    {P_ROUND_ENDS, GRF_ROUND_ENDS, false},     {P_SHOW_NAME, GRF_SHOW_NAME, false},
    {P_DONT_RESIZE, GRF_DONT_RESIZE, false},   {P_MARKER_DRAWN, GRF_MARKER_DRAWN, true},
    {P_MARKER_FILLED, GRF_MARKER_FILLED, false}, {P_START_ARROW, GRF_START_ARROW, true},
    {P_END_ARROW, GRF_END_ARROW, true},        {P_FILLED, F_OPAQUE, false},
    {P_OPAQUE, F_OPAQUE, false},
};

// getProperty and setProperty both look flags up here, so a plain flag needs only its row. Filled
// and opaque are two names for one bit.
constexpr LRFlagTable<> kFlags(kFlagRows);

} // namespace

// The sizes and angles a graphic keeps in one member each. Setting one the
// shape is drawn from forgets the cached vertices; setting one the
// rectangle follows fits the rectangle again; the set then draws the
// graphic again. Sizes refuse a negative number.
template <> struct LRPropertyCode<LRGraphic> {
    static void setLineSize(LRGraphic &g, int64_t v)
    {
        g.lineSize = uint16_t(v);
        g.clearVertexCache();
        g.computeRect();
    }
    // A polygon has three sides or more.
    static void setPolySides(LRGraphic &g, int64_t v)
    {
        // The row lets small and negative numbers through, and they are raised here: 1 gives 3.
        g.polySides = uint16_t(std::max<int64_t>(3, v));
        g.clearVertexCache();
    }
    // An oval's angle is its start angle.
    static void answerAngle(const LRGraphic &g, LRExecContext &ctxt)
    {
        ctxt.setInt(g.getStyle() == GS_OVAL ? g.startAngle : g.angle);
    }
    // The style at the time of the call decides which member is written. If the graphic later
    // changes to or from an oval, its angle property answers the other member.
    static void setAngle(LRGraphic &g, int64_t v)
    {
        (g.getStyle() == GS_OVAL ? g.startAngle : g.angle) = normalizedAngle(int(v));
        g.clearVertexCache();
    }
    static void setStartAngle(LRGraphic &g, int64_t v)
    {
        g.startAngle = normalizedAngle(int(v));
        g.clearVertexCache();
    }
    // Clamped and not wrapped, so that a full turn stays 360; normalizedAngle would make it 0. 400
    // gives 360 and -20 gives 0.
    static void setArcAngle(LRGraphic &g, int64_t v) { g.arcAngle = int16_t(std::clamp<int64_t>(v, 0, 360)); }
    static void setRoundRadius(LRGraphic &g, int64_t v)
    {
        g.roundRadius = uint16_t(v);
        g.clearVertexCache();
    }
    static void setArrowSize(LRGraphic &g, int64_t v)
    {
        g.arrowSize = uint16_t(v);
        g.computeRect();
    }
    static void setMarkerLineSize(LRGraphic &g, int64_t v)
    {
        g.markerLineSize = uint16_t(v);
        g.computeRect();
    }

// The range ends at INT16_MAX, so a size that passes fits its 16-bit member and its field in the
// record.
#define LR_GRAPHIC_SIZE_ROW(which, member, set) \
    LR_SETTER_ROW(LRGraphic, which, VK_CUT_RANGE, member, 0, INT16_MAX, E_NOT_A_SHORT_NUMBER, set)
// Negative numbers pass here because the setters deal with them: angles are wrapped, while the arc
// angle and the number of sides are limited.
#define LR_GRAPHIC_SHORT_ROW(which, member, set) \
    LR_SETTER_ROW(LRGraphic, which, VK_CUT_RANGE, member, INT16_MIN, INT16_MAX, E_NOT_A_SHORT_NUMBER, set)
    // Pen width, pen height and line size share one member, so setting one changes the answer of
    // all three.
    static constexpr LRValueRow<LRGraphic> valueRows[] = {
        LR_GRAPHIC_SIZE_ROW(P_PEN_WIDTH, lineSize, setLineSize),
        LR_GRAPHIC_SIZE_ROW(P_PEN_HEIGHT, lineSize, setLineSize),
        LR_GRAPHIC_SIZE_ROW(P_LINE_SIZE, lineSize, setLineSize),
        LR_GRAPHIC_SHORT_ROW(P_POLYSIDES, polySides, setPolySides),
        {P_ANGLE, VK_CUT_RANGE, E_NOT_A_SHORT_NUMBER, false, answerAngle, setAngle, INT16_MIN, INT16_MAX},
        LR_GRAPHIC_SHORT_ROW(P_START_ANGLE, startAngle, setStartAngle),
        LR_GRAPHIC_SHORT_ROW(P_ARC_ANGLE, arcAngle, setArcAngle),
        LR_GRAPHIC_SIZE_ROW(P_ROUND_HEIGHT, roundRadius, setRoundRadius),
        LR_GRAPHIC_SIZE_ROW(P_ARROW_SIZE, arrowSize, setArrowSize),
        LR_GRAPHIC_SIZE_ROW(P_MARKER_LINE_SIZE, markerLineSize, setMarkerLineSize),
    };
#undef LR_GRAPHIC_SIZE_ROW
#undef LR_GRAPHIC_SHORT_ROW
    static constexpr LRPropertyRows<LRValueRow<LRGraphic>> values{valueRows};
};

LRGraphic::LRGraphic()
{
    // With F_OPAQUE off, a polygon keeps its points as they are given; setProperty closes the
    // outline once it is filled.
    flags &= ~(F_SHOW_BORDER | F_OPAQUE | F_TRAVERSAL_ON);
    flags |= GRF_ROUND_ENDS | 0x200;
}

// The members are listed by hand, so a new one must be added here or clones lose its value.
LRGraphic::LRGraphic(const LRGraphic &other)
    : LRControl(other), dashes(other.dashes), points(other.points),
      markerPoints(other.markerPoints), label(other.label), lineSize(other.lineSize),
      angle(other.angle), startAngle(other.startAngle), arcAngle(other.arcAngle),
      roundRadius(other.roundRadius), arrowSize(other.arrowSize), polySides(other.polySides),
      markerLineSize(other.markerLineSize)
{
}

LRControl *LRGraphic::clone(bool attachIt, int placement)
{
    return finishClone(new LRGraphic(*this), attachIt, placement);
}

void LRGraphic::closePolygon(std::vector<LRPoint> &list)
{
    // A list that is already closed is left alone, so a repeated call adds nothing. A triangle of
    // three points gets a fourth equal to the first.
    if (getStyle() == GS_POLYGON && list.size() >= 2 && !(list.back() == list.front()))
        list.push_back(list.front());
}

// ---------------------------------------------------------------------------
// Properties

LRExecStatus LRGraphic::getProperty(uint32_t cardId, int which, LRExecContext &ctxt,
                                    LRStringRef propName, bool effective)
{
    // Flags are tried first, then the table rows, then the switch; what none of them knows goes to
    // LRControl.
    if (const LRFlagRow<> *f = kFlags.find(which)) {
        answerBool(ctxt, getFlag(f->bit));
        return ES_NORMAL;
    }
    if (answerFromRows(*this, which, ctxt))
        return ES_NORMAL;
    switch (which) {
    case P_STYLE:
        // The flags hold no text style: a rectangle without a line that shows its name is answered
        // as text, matching what setStyle stores for that word. A style number past the seven
        // names is answered as a rectangle.
        if (getStyle() == GS_RECTANGLE && lineSize == 0 && getFlag(GRF_SHOW_NAME))
            answerText(ctxt, "text");
        else
            answerText(ctxt, kStyleNames[getStyle() < 7 ? getStyle() : 0]);
        break;
    case P_LABEL: case P_TEXT:
        answerText(ctxt, effective ? getEffectiveLabel() : label);
        break;
    case P_POINTS: case P_RELATIVE_POINTS: case P_MARKER_POINTS: {
        // A copy, so that the shift for relative points leaves the stored ones as they are.
        std::vector<LRPoint> list = which == P_MARKER_POINTS ? markerPoints : points;
        if (which == P_RELATIVE_POINTS) {
            // Relative points count from the corner of the shrunk rectangle: with that corner at
            // 100,50 the point 110,70 is answered as 10,20. setProperty adds the corner back.
            LRRect box = shrinkRect(rect);
            offsetPoints(list.data(), uint32_t(list.size()), -box.x, -box.y);
        }
        std::string text;
        pointsToText(list.data(), uint32_t(list.size()), text);
        answerText(ctxt, text);
        break;
    }
    case P_DASHES: {
        std::string text;
        for (size_t i = 0; i < dashes.size(); i++) {
            if (i != 0)
                text += ',';
            text += std::to_string(int(dashes[i]));
        }
        answerText(ctxt, text);
        break;
    }
    default:
        return LRControl::getProperty(cardId, which, ctxt, propName, effective);
    }
    return ES_NORMAL;
}

void LRGraphic::setStyle(LRStringRef text)
{
    // An unknown name leaves this value in place and so gives a rectangle, not an error.
    uint8_t style = GS_RECTANGLE;
    for (uint8_t i = 0; i < 7; i++)
        if (equalNoCase(text, LRStringRef(kStyleNames[i])))
            style = i;
    // Two further words stand for a style with settings: an arc is an oval with an arc angle of
    // 90, and text is a rectangle with no line and its name shown.
    if (equalNoCase(text, LRStringRef("arc"))) {
        style = GS_OVAL;
        arcAngle = 90;
    } else if (equalNoCase(text, LRStringRef("text"))) {
        lineSize = 0;
        flags |= GRF_SHOW_NAME;
    }
    // Only the GRF_STYLE bits are replaced; the other flags, among them GRF_SHOW_NAME set just
    // above, must survive.
    flags = (flags & ~GRF_STYLE) | style;
    // The rectangle of these styles follows their points; the others keep the one they have.
    if (style == GS_POLYGON || style == GS_CURVE || style == GS_LINE)
        computeRect();
}

bool LRGraphic::setDashes(LRStringRef text)
{
    // Collected apart and swapped in at the end, so a bad item leaves the old dashes whole.
    std::vector<int8_t> list;
    uint32_t start = 0;
    // A comma at the very end adds no empty item: for "4,2," the start then equals the length and
    // the loop stops.
    while (start < text.length) {
        uint32_t end = start;
        while (end < text.length && text.ptr[end] != ',')
            end++;
        LRStringRef item(text.ptr + start, end - start);
        int16_t n;
        if (!stringToI16(item, n)) {
            execFailure(E_NOT_A_SHORT_NUMBER, 0, 0, item);
            return false;
        }
        list.push_back(int8_t(uint8_t(n & 0xFF)));
        start = end + 1;
    }
    dashes.swap(list);
    // load reads a dash list where this flag is set, so it must agree with the list. Empty text
    // removes the dashes and clears it.
    setFlag(GRF_HAS_DASHES, !dashes.empty());
    return true;
}

LRExecStatus LRGraphic::setProperty(uint32_t cardId, int which, LRExecContext &ctxt,
                                    LRStringRef propName, LRStringRef key, bool effective)
{
    // Kept to tell later whether the rectangle changed, and to redraw the place the graphic has
    // left.
    const LRRect before = rect;
    bool followsPoints = false;
    LRStringRef text = propertyValueText(ctxt);
    // The row setters fit the rectangle themselves where it is needed, so followsPoints stays
    // false on this path.
    if (LRExecStatus stat; storeFromRows(*this, which, ctxt, stat)) {
        if (stat != ES_NORMAL)
            return stat;
    } else if (const LRFlagRow<> *f = kFlags.find(which)) {
        bool changed = false;
        if (!setFlagFromBoolean(text, flags, f->bit, changed))
            return execFailure(E_NOT_A_BOOLEAN, 0, 0, text);
        if (!changed)
            return ES_NORMAL;
        // Only turning the fill on closes the outline. Turning it off again leaves the added point
        // in the list.
        if (f->bit == F_OPAQUE && getFlag(F_OPAQUE))
            closePolygon(points);
        if (f->bit == GRF_MARKER_FILLED && getFlag(GRF_MARKER_FILLED))
            closePolygon(markerPoints);
        followsPoints = f->extra;
    } else {
        switch (which) {
        case P_STYLE:
            setStyle(text);
            clearVertexCache();
            break;
        case P_LABEL: case P_TEXT:
            if (text.view() == label)
                return ES_NORMAL;
            label.assign(text.view());
            setFlag(GRF_HAS_LABEL, !label.empty());
            break;
        case P_POINTS: case P_RELATIVE_POINTS: {
            std::vector<LRPoint> list;
            textToPoints(list, text);
            if (which == P_RELATIVE_POINTS) {
                // Taken before the new points change the rectangle, so the points count from the
                // same corner that getProperty subtracts.
                LRRect box = shrinkRect(rect);
                offsetPoints(list.data(), uint32_t(list.size()), box.x, box.y);
            }
            resizeBase.clear();
            hasResizeBase = false;
            if (getFlag(F_OPAQUE))
                closePolygon(list);
            points.swap(list);
            followsPoints = true;
            break;
        }
        case P_MARKER_POINTS:
            // Empty text only stops the markers from being drawn; the stored marker points stay
            // and can still be read.
            if (text.length == 0) {
                flags &= ~GRF_MARKER_DRAWN;
            } else {
                textToPoints(markerPoints, text);
                flags |= GRF_MARKER_DRAWN;
                if (getFlag(GRF_MARKER_FILLED))
                    closePolygon(markerPoints);
            }
            followsPoints = true;
            break;
        case P_DASHES:
            if (!setDashes(text))
                return ES_ERROR;
            break;
        default:
            return LRControl::setProperty(cardId, which, ctxt, propName, key, effective);
        }
    }
    // Runs after the points and flags are in place and before the rectangle is compared with the
    // old one.
    if (followsPoints)
        computeRect();
    // If updateGroupBounds answers true, the set ends without the graphic's own redraw below.
    if (!(rect == before) && updateGroupBounds())
        return ES_NORMAL;
    if (openCount != 0) {
        LRRect both;
        // The old and the new rectangle are drawn together, so nothing of the graphic stays where
        // it no longer is.
        rectUnion(both, before, rect);
        redraw(both, true);
    }
    return ES_NORMAL;
}

// ---------------------------------------------------------------------------
// The record

namespace {

// A list behind its 16-bit count, each item written and read by the
// functions given.
template <class T, class Write>
int writeCountedList(const std::vector<T> &list, LRStream *stream, Write write)
{
    int r;
    // The cast cuts the count to 16 bits, so a list of more than 65535 items would not match its
    // count. save shortens its lists beforehand.
    if ((r = writeU16(uint16_t(list.size()), stream)) != 0)
        return r;
    for (const T &item : list)
        if ((r = write(item, stream)) != 0)
            return r;
    return 0;
}

template <class T, class Read> int readCountedList(std::vector<T> &list, LRStream *stream, Read read)
{
    uint16_t count;
    int r;
    if ((r = readU16(count, stream)) != 0)
        return r;
    // Cleared only once the count is read. Items are added one by one, so a count larger than the
    // data fails at the first missing item, and the items before it stay in the list.
    list.clear();
    for (uint16_t i = 0; i < count; i++) {
        T item;
        if ((r = read(item, stream)) != 0)
            return r;
        list.push_back(item);
    }
    return 0;
}

int writePoints(const std::vector<LRPoint> &list, LRStream *stream)
{
    return writeCountedList(list, stream, [](const LRPoint &p, LRStream *s) {
        int r = writeI16(p.x, s);
        return r != 0 ? r : writeI16(p.y, s);
    });
}

int readPoints(std::vector<LRPoint> &list, LRStream *stream)
{
    return readCountedList(list, stream, [](LRPoint &p, LRStream *s) {
        int r = readI16(p.x, s);
        return r != 0 ? r : readI16(p.y, s);
    });
}

int writeDashes(const std::vector<int8_t> &list, LRStream *stream)
{
    return writeCountedList(list, stream, [](int8_t d, LRStream *s) { return writeI8(d, s); });
}

int readDashes(std::vector<int8_t> &list, LRStream *stream)
{
    return readCountedList(list, stream, [](int8_t &d, LRStream *s) { return readI8(d, s); });
}

bool hasPoints(uint8_t style)
{
    // save and load both ask this, so they agree on which styles carry an arrow size and points.
    return style == GS_POLYGON || style == GS_CURVE || style == GS_LINE;
}

} // namespace

int LRGraphic::save(LRStream *stream)
{
    // The list stays within what the record's counts can hold.
    if (points.size() > 65535)
        points.resize(65535);
    if (markerPoints.size() > 65535)
        markerPoints.resize(65535);
    if (dashes.size() > 65535)
        dashes.resize(65535);
    // Both flags are set before saveAttributes writes them, because load decides by them whether
    // dashes and a label follow.
    setFlag(GRF_HAS_DASHES, !dashes.empty());
    setFlag(GRF_HAS_LABEL, !label.empty());
    uint8_t style = getStyle();
    int r;
    if ((r = writeU8(TAG_GRAPHIC, stream)) != 0 || (r = saveAttributes(stream)) != 0 ||
        (r = writeU16(uint16_t(angle), stream)) != 0 || (r = writeU16(lineSize, stream)) != 0)
        return r;
    // From here on the style decides which fields are written. Members it does not use are left
    // out of the record, for example the points of a polygon that was turned into a rectangle.
    if (style == GS_ROUNDRECT && (r = writeU16(roundRadius, stream)) != 0)
        return r;
    if (style == GS_POLYGON &&
        ((r = writeU16(markerLineSize, stream)) != 0 || (r = writePoints(markerPoints, stream)) != 0))
        return r;
    if (hasPoints(style) &&
        ((r = writeU16(arrowSize, stream)) != 0 || (r = writePoints(points, stream)) != 0))
        return r;
    if (style == GS_OVAL && ((r = writeU16(uint16_t(startAngle), stream)) != 0 ||
                             (r = writeU16(uint16_t(arcAngle), stream)) != 0))
        return r;
    if (style == GS_REGULAR && (r = writeU16(polySides, stream)) != 0)
        return r;
    if ((flags & GRF_HAS_DASHES) && (r = writeDashes(dashes, stream)) != 0)
        return r;
    if ((flags & GRF_HAS_LABEL) && (r = writeRecordText(label, stream, recordTextIsUtf16(this))) != 0)
        return r;
    return savePropertySets(stream);
}

int LRGraphic::load(LRStream *stream, const char *version)
{
    int r;
    uint16_t u;
    // The attributes come first because the style and the flags in them decide which fields
    // follow.
    if ((r = loadAttributes(stream, version)) != 0)
        return r;
    uint8_t style = getStyle();
    if ((r = readU16(u, stream)) != 0)
        return r;
    // Taken as signed before it is wrapped: a stored 65446 is -90 and becomes 270.
    angle = normalizedAngle(int16_t(u));
    if ((r = readU16(lineSize, stream)) != 0)
        return r;
    if (style == GS_ROUNDRECT && (r = readU16(roundRadius, stream)) != 0)
        return r;
    if (style == GS_POLYGON &&
        ((r = readU16(markerLineSize, stream)) != 0 || (r = readPoints(markerPoints, stream)) != 0))
        return r;
    bool oldDashes = false;
    if (hasPoints(style)) {
        if ((r = readU16(arrowSize, stream)) != 0 || (r = readPoints(points, stream)) != 0)
            return r;
        // Up to version 1.4 the stored arrow size is read only to keep the place in the stream,
        // then replaced.
        if (compareVersion(version, "1.4") <= 0)
            arrowSize = 3;
        // Before version 1.4 a graphic with points has a dash list in its record whatever its flag
        // says.
        oldDashes = compareVersion(version, "1.4") < 0;
    }
    if (style == GS_OVAL) {
        if ((r = readU16(u, stream)) != 0)
            return r;
        startAngle = normalizedAngle(int16_t(u));
        if ((r = readU16(u, stream)) != 0)
            return r;
        // A full turn stays 360, as in setArcAngle. The minimum is taken unsigned, so a negative
        // angle in the record also gives 360.
        arcAngle = int16_t(std::min<uint16_t>(u, 360));
    }
    if (style == GS_REGULAR) {
        if ((r = readU16(polySides, stream)) != 0)
            return r;
        // The record does not pass through setPolySides, so the least number of sides is kept here
        // as well.
        polySides = std::max<uint16_t>(polySides, 3);
    }
    if (oldDashes || (flags & GRF_HAS_DASHES)) {
        if ((r = readDashes(dashes, stream)) != 0)
            return r;
        // An old record's list may be empty or come without the flag, so the flag is set by what
        // was read.
        setFlag(GRF_HAS_DASHES, !dashes.empty());
    }
    // save chooses the text's encoding by the same call; the two must change together.
    if ((flags & GRF_HAS_LABEL) && (r = readRecordText(label, stream, recordTextIsUtf16(this))) != 0)
        return r;
    return loadPropertySets(stream);
}
