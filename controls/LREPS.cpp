/*
 * Keeps an EPS document as text and shows it in a rectangle, deriving the bounding box and the
 * page offsets from the structuring comments in the text. Text arrives through importFile, the
 * PostScript property or load; the first two hand it to parseComments, while load reads the
 * derived values from the record. Rectangle, box and scales depend on each other: sizeFromBox
 * computes the rectangle from the other two, and fitScales computes the scales from the rectangle
 * and the box. Both use the shared points per pixel, which must be set before either runs. save
 * and load must keep the same field order.
 */
#include "controls/LREPS.h"
#include "stacks/LRRecordTags.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "display/LRScreenAnswers.h"
#include "images/LRImage.h"
#include "objects/LRPropertyRows.h"
#include "objects/LRPropertyValues.h"
#include "stacks/LRStack.h"
#include "system/LRBinary.h"
#include "system/LRStream.h"

namespace {

// The first byte by which parseComments tells a DOS EPS file from plain PostScript text.
constexpr uint8_t kDOSHeaderByte = 0xC5;
// Twelve bytes reach to the end of the section's length, a four-byte number at offset 8, so
// neither number is read past the text.
constexpr uint32_t kDOSHeaderSize = 12;
// The record holds scales as whole numbers of 1/65535. save cuts the fraction: 0.5 becomes 32767,
// which load reads back as about 0.49999.
constexpr double kScaleUnit = 65535.0;
// Below this a screen's size in millimetres is no measurement; the screen
// is taken at 72 dots per inch, one point per pixel.
constexpr uint16_t kLeastMillimetres = 10;

// Points per pixel along one side of the screen.
double pointsPerPixel(uint16_t millimetres, uint16_t pixels)
{
    // Zero pixels would divide by zero, so they take the same fallback as a missing measurement.
    if (millimetres < kLeastMillimetres || pixels == 0)
        return 1.0;
    // An inch is 72 points or 25.4 millimetres. A side of 508 mm is 20 inches or 1440 points; over
    // 1920 pixels that gives 0.75 points per pixel.
    return millimetres * 72.0 / (pixels * 25.4);
}

// The offset of the comment (after the newline that must precede it),
// searched without regard to case from the offset; npos when missing.
size_t findComment(const std::string &text, const char *comment, size_t from)
{
    size_t n = strlen(comment);
    // The sum is compared with the size because text.size() - n would wrap round when the text is
    // shorter than the comment.
    for (size_t i = from; i + n <= text.size(); i++)
        if (equalNoCase(LRStringRef(text.data() + i, uint32_t(n)), LRStringRef(comment, uint32_t(n))))
            return i;
    return std::string::npos;
}

// Needs four bytes from the offset on; the caller checks the text's size first.
uint32_t littleEndian32(const std::string &text, size_t at)
{
    const auto *b = reinterpret_cast<const uint8_t *>(text.data() + at);
    // Each byte is widened before its shift, since a high byte of 128 or more moved up by 24 bits
    // does not fit a signed int. The bytes 1E 01 00 00 give 30 + 256 = 286.
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// Moves p past the number read, so calls in a row read one number after another; strtod itself
// skips the white space between them. The text must end in a null character.
bool readNumber(const char *&p, double &out)
{
    char *end;
    out = strtod(p, &end);
    // strtod leaves end at the start when it finds no number; p then stays where it was.
    if (end == p)
        return false;
    p = end;
    return true;
}

void answerReal(LRExecContext &ctxt, double value)
{
    ctxt.number = value;
    ctxt.format = VF_NUMBER;
}

// The points per pixel of the display's screen; without a display they
// stay as they are.
void readPointsPerPixel(LRDisplay *display)
{
    if (display == nullptr)
        return;
    // Each side is measured by itself, since a screen's pixels need not be square.
    LRcontrolstate.setPointsPerPixel(pointsPerPixel(display->getWidthMM(), display->getWidth()),
                                     pointsPerPixel(display->getHeightMM(), display->getHeight()));
}

} // namespace

LREPS::LREPS()
{
    flags |= EF_RETAIN_POSTSCRIPT;
    // sizeFromBox divides by the points per pixel, so they are taken from the display first. With
    // the default box of 612 by 792 points, scales of 0.5 and one point per pixel, the rectangle
    // comes out at 306 by 396 before borders.
    readPointsPerPixel(LRdisplay);
    sizeFromBox();
}

void LREPS::measureScreen(LRDisplay *display)
{
    readPointsPerPixel(display);
    // Only the template is sized again; other EPS objects keep their rectangles. There may be no
    // template yet.
    if (LRtemplateeps != nullptr)
        LRtemplateeps->sizeFromBox();
}

void screenOpened(LRDisplay *screen)
{
    LREPS::measureScreen(screen);
}

LREPS::LREPS(const LREPS &other)
    : LRControl(other), size(other.size), postScript(other.postScript), prolog(other.prolog),
      xScale(other.xScale), yScale(other.yScale), angle(other.angle), xOffset(other.xOffset),
      yOffset(other.yOffset), xExtent(other.xExtent), yExtent(other.yExtent),
      currentPage(other.currentPage), pageOffsets(other.pageOffsets)
{
    // The destructor deletes the preview, so the copy needs an image of its own; with one pointer
    // in both objects it would be deleted twice.
    if (other.preview != nullptr) {
        preview = new LRImage(*other.preview);
        preview->setOwner(this);
    }
}

LREPS::~LREPS()
{
    delete preview;
}

LRControl *LREPS::clone(bool attachIt, int placement)
{
    return finishClone(new LREPS(*this), attachIt, placement);
}

void LREPS::sizeFromBox()
{
    // The rectangle is larger than the picture by the borders on both sides: a border of 2 adds 4
    // to the width and to the height. innerRect takes off the same amounts, so the two must change
    // together.
    int extra = 0;
    if (flags & F_TRAVERSAL_ON)
        extra += 2 * LRfocusborderwidth;
    if (flags & F_SHOW_BORDER)
        extra += 2 * borderWidth;
    double w = xExtent * xScale / LRpointsperpixelx + extra;
    double h = yExtent * yScale / LRpointsperpixely + extra;
    // The sides are 16-bit, and converting a larger double to them is undefined, so each is capped
    // first.
    rect.width = uint16_t(std::min(w, 65535.0));
    rect.height = uint16_t(std::min(h, 65535.0));
}

LRRect LREPS::innerRect() const
{
    LRRect r = rect;
    if (flags & F_TRAVERSAL_ON)
        rectInset(r, r, LRfocusborderwidth);
    if (flags & F_SHOW_BORDER)
        rectInset(r, r, borderWidth);
    return r;
}

void LREPS::redrawIfOpen()
{
    // Checked here so that the property setters can call this whether or not the object is open.
    if (openCount != 0)
        redraw(rect, LRmacosx != 0);
}

void LREPS::fitScales()
{
    // rect must already hold its new size, since the inner rectangle is computed from it.
    LRRect a = innerRect();
    // No scale fits an empty box, and dividing by its extent would fail, so the old scales stay. A
    // box comment with equal corners gives such an extent.
    if (xExtent == 0 || yExtent == 0)
        return;
    if (flags & EF_SCALE_INDEPENDENTLY) {
        xScale = a.width * LRpointsperpixelx / xExtent;
        yScale = a.height * LRpointsperpixely / yExtent;
    } else if (double(a.width) * yExtent < double(a.height) * xExtent) {
        // The cross products compare the two shapes without dividing, in double because 65535 *
        // 65535 overflows an int. An inner rectangle of 306 by 792 and a box of 612 by 792 give
        // 306 * 792 < 792 * 612: the width is the tighter side and, at one point per pixel, both
        // scales become 306 / 612 = 0.5.
        xScale = yScale = a.width * LRpointsperpixelx / xExtent;
    } else {
        xScale = yScale = a.height * LRpointsperpixelx / yExtent;
    }
}

void LREPS::setRect(const LRRect &newRect)
{
    // Compared before rect is overwritten. A mere move leaves the scales alone, so scales set by
    // property survive it.
    bool resized = newRect.width != rect.width || newRect.height != rect.height;
    rect = newRect;
    if (resized)
        fitScales();
}

// ---------------------------------------------------------------------------
// Structuring comments

void LREPS::parseComments()
{
    // These defaults stand when the text has no readable box comment, so the box of an earlier
    // document does not linger.
    xOffset = yOffset = 0;
    xExtent = 612;
    yExtent = 792;
    // A DOS EPS file: its PostScript section, where the header says it is,
    // provided the section lies within the data.
    if (!postScript.empty() && uint8_t(postScript[0]) == kDOSHeaderByte && postScript.size() >= kDOSHeaderSize) {
        uint32_t offset = littleEndian32(postScript, 4);
        uint32_t length = littleEndian32(postScript, 8);
        // The length is compared with what is left behind the offset, since offset + length could
        // wrap round in 32 bits. With 1000 bytes of data and offset 30, a length of 970 passes and
        // 971 does not.
        if (offset <= postScript.size() && length <= postScript.size() - offset)
            postScript = postScript.substr(offset, length);
        else
            postScript.clear();
        size = uint32_t(postScript.size());
    }
    // The preview goes before the pages are listed, because erasing it moves the later text
    // forward and would make their offsets wrong.
    size_t begin = findComment(postScript, "\n%%BeginPreview:", 0);
    if (begin != std::string::npos) {
        size_t end = findComment(postScript, "\n%%EndPreview", begin + 1);
        if (end != std::string::npos) {
            // The erased stretch runs from the newline before the first comment to the end of the
            // second one's name. The rest of that line stays with its newline, which the search
            // for a comment on the next line needs.
            size_t stop = end + strlen("\n%%EndPreview");
            postScript.erase(begin, stop - begin);
            // size may be one more than the text's length, as setPostScript counts it, so it is
            // lowered by the erased bytes and not taken anew from the text.
            size = size >= stop - begin ? uint32_t(size - (stop - begin)) : 0;
        }
    }
    const char kBox[] = "\n%%BoundingBox:";
    size_t box = findComment(postScript, kBox, 0);
    if (box != std::string::npos) {
        size_t after = box + strlen(kBox);
        // A box given as (atend) has its numbers in a later comment of the same name, so the
        // search goes on behind it. If there is none, box becomes npos and the defaults stay.
        if (postScript.compare(after, 8, " (atend)") == 0)
            box = findComment(postScript, kBox, std::min(after + 9, postScript.size()));
    }
    if (box != std::string::npos) {
        const char *p = postScript.c_str() + box + strlen(kBox);
        double llx, lly, urx, ury;
        // The numbers go into locals first, so a comment with fewer than four changes nothing. 10
        // 20 110 220 gives the offsets 10 and 20 and the extents 100 and 200; fractions are cut
        // off.
        if (readNumber(p, llx) && readNumber(p, lly) && readNumber(p, urx) && readNumber(p, ury)) {
            xOffset = int16_t(llx);
            yOffset = int16_t(lly);
            xExtent = uint16_t(int(urx - llx));
            yExtent = uint16_t(int(ury - lly));
        }
    }
    pageOffsets.clear();
    // The colon keeps %%Pages: from matching. The offset stored is one past the newline, at the
    // first percent sign.
    for (size_t at = findComment(postScript, "\n%%Page:", 0); at != std::string::npos;
         at = findComment(postScript, "\n%%Page:", at + 1))
        pageOffsets.push_back(uint32_t(at + 1));
}

bool LREPS::importFile(const std::string &path, LRStream *stream)
{
    std::string data;
    if (readToEnd(stream, data) != 0)
        return false;
    // Reached only when the stream was read without error, so a failed read leaves the old
    // document in place.
    postScript = std::move(data);
    size = uint32_t(postScript.size());
    size_t slash = path.rfind('/');
    setName(slash == std::string::npos ? path : path.substr(slash + 1));
    // The box must be known before the rectangle is sized from it. An import keeps the scales and
    // changes the rectangle; setting the PostScript property keeps the rectangle and fits the
    // scales.
    parseComments();
    sizeFromBox();
    return true;
}

// ---------------------------------------------------------------------------
// The mouse

bool LREPS::mouseDown(uint16_t button)
{
    // CS_PRESSED pairs a press with its release: a second press is refused until mouseUp clears
    // the bit.
    if (state & CS_PRESSED)
        return false;
    state |= CS_PRESSED;
    // Buttons other than 1 send their message whatever the tool.
    if (button != 1) {
        messageWithNumber("mouseDown", button);
        return true;
    }
    switch (currentTool()) {
    case T_BROWSE: messageWithText("mouseDown", LRStringRef("1")); return true;
    case T_HELP: return true;
    case T_POINTER: pointerMouseDown(true); return true;
    default: return false;
    }
}

bool LREPS::mouseUp(uint16_t button)
{
    if (!(state & CS_PRESSED))
        return false;
    // Cleared before the tool is looked at, so the press ends even where the release is not
    // handled.
    state &= ~CS_PRESSED;
    bool inside = pointInRect(rect, mousex, mousey);
    if (button != 1) {
        // A release outside the rectangle sends no message but still counts as handled.
        if (inside)
            messageWithNumber("mouseUp", button);
        return true;
    }
    switch (currentTool()) {
    case T_BROWSE:
        if (inside)
            messageWithText("mouseUp", LRStringRef("1"));
        return true;
    case T_HELP: message("help"); return true;
    case T_POINTER: pointerMouseUp(); return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// Drawing: PostScript is not rendered on this platform.

void LREPS::draw(LRDisplay *display, const LRRect &)
{
    LRRect r = innerRect();
    if (flags & F_OPAQUE) {
        display->setForeground(slotColor(display, SLOT_BACK, *display->getBackground()));
        display->fillRect(r);
    }
    if (state & CS_EDITING) {
        static const uint8_t dashes[2] = {4, 4};
        display->setForeground(*display->getBlack());
        display->setDashes(0, dashes, 2);
        display->setLineAttributes(0, 3, 0, 0);
        // The last pixel of a side lies at start plus length minus 1: x 10 and width 100 end at
        // 109.
        display->drawLine(r.x, r.y, int16_t(r.x + r.width - 1), int16_t(r.y + r.height - 1));
        display->drawLine(r.x, int16_t(r.y + r.height - 1), int16_t(r.x + r.width - 1), r.y);
        // The dashes would otherwise carry over into the lines drawn after this.
        display->setLineAttributes(0, 0, 0, 0);
    } else {
        display->setForeground(slotColor(display, SLOT_FORE, *display->getBlack()));
        // Pixels are turned into points, and y is negated because PostScript's y axis runs
        // upwards.
        display->drawEPS(int16_t(r.x * LRpointsperpixelx), int16_t(-(r.y * LRpointsperpixely)), angle,
                         xScale, yScale, postScript.c_str());
    }
    if (flags & F_SHOW_BORDER) {
        // Bevels wait for the object borders: a plain border stands in.
        LRRect frame = r;
        // A negative inset grows the inner rectangle by the border's width, which gives the
        // border's outer edge, still inside the focus border.
        rectInset(frame, frame, -borderWidth);
        drawPlainBorder(display, frame, borderWidth);
    }
    if (state & CS_KFOCUSED)
        drawFocusBorder(display, rect, uint16_t(LRfocusborderwidth));
    if (state & CS_SELECTED)
        drawSelectionHandles(display);
}

// ---------------------------------------------------------------------------
// Properties

// The properties an EPS object keeps in one member or flag; each set draws
// the object again, but that of the retained parts, which draw nothing.
template <> struct LRPropertyCode<LREPS> {
    static void redrawChanged(LREPS &e) { e.redrawIfOpen(); }
    // Extents of at least 1 (0 would divide the scales by zero) fit the
    // scales to them.
    template <uint16_t LREPS::*Extent> static void setExtent(LREPS &e, int64_t v)
    {
        // The member is a template argument, so one function serves both extents. The row's limits
        // of 1 and 65535 keep the cast from cutting the number.
        e.*Extent = uint16_t(v);
        e.fitScales();
        e.redrawIfOpen();
    }
    // The current page is one of the pages, the first of none.
    static void answerPage(const LREPS &e, LRExecContext &ctxt) { ctxt.setUInt(std::max<uint16_t>(e.currentPage, 1)); }
    static void setPage(LREPS &e, int64_t v)
    {
        // The upper limit is at least 1 even without pages, since clamp needs it no lower than the
        // lower one. With 12 pages, 40 gives 12 and 0 gives 1.
        e.currentPage = uint16_t(std::clamp<int64_t>(v, 1, std::max<int64_t>(int64_t(e.pageOffsets.size()), 1)));
        e.redrawIfOpen();
    }
    static constexpr LRValueRow<LREPS> valueRows[] = {
        LR_RANGE_ROW(LREPS, P_ANGLE, angle, INT16_MIN, INT16_MAX, E_NOT_AN_INTEGER, true),
        LR_RANGE_ROW(LREPS, P_X_OFFSET, xOffset, INT16_MIN, INT16_MAX, E_NOT_AN_INTEGER, true),
        LR_RANGE_ROW(LREPS, P_Y_OFFSET, yOffset, INT16_MIN, INT16_MAX, E_NOT_AN_INTEGER, true),
        LR_SETTER_ROW(LREPS, P_X_EXTENT, VK_CLAMP, xExtent, 1, UINT16_MAX, E_NOT_AN_INTEGER,
                      setExtent<&LREPS::xExtent>),
        LR_SETTER_ROW(LREPS, P_Y_EXTENT, VK_CLAMP, yExtent, 1, UINT16_MAX, E_NOT_AN_INTEGER,
                      setExtent<&LREPS::yExtent>),
        {P_CURRENT_PAGE, VK_RANGE, E_NOT_AN_INTEGER, false, answerPage, setPage, INT32_MIN, INT32_MAX},
    };
    static constexpr LRPropertyRows<LRValueRow<LREPS>> values{valueRows};

    // The PostScript's comments give the pages and the bounding box, and
    // the size counts it with its end.
    static void answerPostScript(const LREPS &e, LRExecContext &ctxt) { answerText(ctxt, e.postScript); }
    static void setPostScript(LREPS &e, LRStringRef text)
    {
        e.postScript.assign(text.view());
        // Set before parseComments, which adjusts it for whatever it cuts from the text.
        e.size = text.length + 1;
        e.parseComments();
        e.fitScales();
        e.redrawIfOpen();
    }
    static constexpr LRTextRow<LREPS> textRows[] = {
        {P_POSTSCRIPT, answerPostScript, setPostScript},
        LR_TEXT_ROW(LREPS, P_PROLOG, prolog, redrawChanged),
    };
    static constexpr LRPropertyRows<LRTextRow<LREPS>> texts{textRows};

    static bool retainsImage(const LREPS &e) { return e.getFlag(EF_RETAIN_IMAGE); }
    static bool retainsPostScript(const LREPS &e) { return e.getFlag(EF_RETAIN_POSTSCRIPT); }
    static bool scalesIndependently(const LREPS &e) { return e.getFlag(EF_SCALE_INDEPENDENTLY); }
    static void setRetainImage(LREPS &e, bool on) { e.setFlag(EF_RETAIN_IMAGE, on); }
    static void setRetainPostScript(LREPS &e, bool on) { e.setFlag(EF_RETAIN_POSTSCRIPT, on); }
    static void setScaleIndependently(LREPS &e, bool on)
    {
        if (on == e.getFlag(EF_SCALE_INDEPENDENTLY))
            return;
        e.setFlag(EF_SCALE_INDEPENDENTLY, on);
        // Turning the flag off brings both scales back to one common value; turning it on lets
        // each side fill the rectangle by itself.
        e.fitScales();
        e.redrawIfOpen();
    }
    static constexpr LRTruthRow<LREPS> truthRows[] = {
        {P_RETAIN_IMAGE, TP_TEXT, E_NOT_A_BOOLEAN, retainsImage, setRetainImage},
        {P_RETAIN_POSTSCRIPT, TP_TEXT, E_NOT_A_BOOLEAN, retainsPostScript, setRetainPostScript},
        {P_SCALE_INDEPENDENTLY, TP_TEXT, E_NOT_A_BOOLEAN, scalesIndependently, setScaleIndependently},
    };
    static constexpr LRPropertyRows<LRTruthRow<LREPS>> truths{truthRows};
};

LRExecStatus LREPS::getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                bool effective)
{
    if (answerFromRows(*this, which, ctxt))
        return ES_NORMAL;
    char buffer[64];
    switch (which) {
    case P_SIZE: ctxt.setUInt(size); return ES_NORMAL;
    case P_BOUNDING_RECT:
        // The sums are ints, so the right and bottom edges do not wrap at 16 bits. Offsets 10 and
        // 20 with extents 100 and 200 give 10,20,110,220.
        ctxt.copyText(buffer, uint32_t(snprintf(buffer, sizeof buffer, "%d,%d,%d,%d", xOffset, yOffset,
                                                xOffset + xExtent, yOffset + yExtent)));
        return ES_NORMAL;
    case P_SCALE:
    case P_XSCALE: answerReal(ctxt, xScale); return ES_NORMAL;
    case P_YSCALE: answerReal(ctxt, yScale); return ES_NORMAL;
    case P_PAGE_COUNT: ctxt.setUInt(std::max<size_t>(pageOffsets.size(), 1)); return ES_NORMAL;
    default: return LRControl::getProperty(cardId, which, ctxt, name, effective);
    }
}

LRExecStatus LREPS::setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                LRStringRef key, bool effective)
{
    // A true answer means that a row took the property; stat then tells how the set went.
    if (LRExecStatus stat; storeFromRows(*this, which, ctxt, stat))
        return stat;
    LRStringRef value = propertyValueText(ctxt);
    double real;
    switch (which) {
    case P_BOUNDING_RECT: {
        int16_t l, t, r, b;
        if (!stringToRect(value, l, t, r, b))
            return execFailure(E_NOT_A_RECT, 0, 0, value);
        if (l == xOffset && t == yOffset && r - l == xExtent && b - t == yExtent)
            return ES_NORMAL;
        xOffset = l;
        yOffset = t;
        // A reversed or empty rectangle gives an extent of 1, which the scales can be divided by.
        // The widest difference, 32767 - (-32768) = 65535, just fits.
        xExtent = uint16_t(std::max(r - l, 1));
        yExtent = uint16_t(std::max(b - t, 1));
        fitScales();
        break;
    }
    case P_SCALE:
    case P_XSCALE:
    case P_YSCALE:
        // Asking for "not greater than zero" also refuses a NaN, which compares false with zero.
        if (!stringToReal(value, real, false) || !(real > 0) || !std::isfinite(real))
            return execFailure(E_NOT_AN_INTEGER, 0, 0, value);
        if (which == P_SCALE) {
            xScale = yScale = real;
        } else if (which == P_XSCALE) {
            xScale = real;
            flags |= EF_SCALE_INDEPENDENTLY;
            // The rectangle stays, so the box takes up the change: with 306 pixels inside at one
            // point each, a scale of 0.25 gives an extent of 306 / 0.25 = 1224. Adding 0.5 rounds
            // to the nearest whole number.
            xExtent = uint16_t(std::min(int(innerRect().width * LRpointsperpixelx / xScale + 0.5), 65535));
        } else {
            yScale = real;
            flags |= EF_SCALE_INDEPENDENTLY;
            yExtent = uint16_t(std::min(int(innerRect().height * LRpointsperpixely / yScale + 0.5), 65535));
        }
        break;
    case P_SHOW_BORDER:
    case P_TRAVERSAL_ON: {
        // The base class stores the flag first, because fitScales reads it through innerRect.
        LRExecStatus stat = LRControl::setProperty(cardId, which, ctxt, name, key, effective);
        if (stat != ES_NORMAL)
            return stat;
        fitScales();
        break;
    }
    default:
        return LRControl::setProperty(cardId, which, ctxt, name, key, effective);
    }
    redrawIfOpen();
    return ES_NORMAL;
}

// ---------------------------------------------------------------------------
// The record (tag 19)

int LREPS::save(LRStream *stream)
{
    // load begins behind this tag, which its caller has read. The first write that fails ends the
    // save with its code.
    int r = writeU8(TAG_EPS, stream);
    if (r == 0)
        r = saveAttributes(stream);
    if (r != 0)
        return r;
    if ((r = writeU32(size, stream)) != 0)
        return r;
    // The text as stored: size bytes, padded with zeros past the text.
    std::string stored = postScript;
    stored.resize(size, '\0');
    if ((r = writeBlock(stored.data(), 1, size, stream)) != 0 || (r = writeCString(prolog, stream, 2)) != 0 ||
        (r = writeI32(int32_t(xScale * kScaleUnit), stream)) != 0)
        return r;
    // Without the flag the record has one scale, and load takes it for both sides.
    if ((flags & EF_SCALE_INDEPENDENTLY) && (r = writeI32(int32_t(yScale * kScaleUnit), stream)) != 0)
        return r;
    if ((r = writeI16(angle, stream)) != 0 || (r = writeI16(xOffset, stream)) != 0 ||
        (r = writeI16(yOffset, stream)) != 0 || (r = writeU16(xExtent, stream)) != 0 ||
        (r = writeU16(yExtent, stream)) != 0 || (r = savePreview(stream)) != 0 ||
        (r = writeU16(currentPage, stream)) != 0 || (r = writeU16(uint16_t(pageOffsets.size()), stream)) != 0)
        return r;
    for (uint32_t offset : pageOffsets)
        if ((r = writeU32(offset, stream)) != 0)
            return r;
    return savePropertySets(stream);
}

// A retained image follows the box as an image record; an object that
// keeps no preview writes an empty image, so that the flag reads back.
int LREPS::savePreview(LRStream *stream)
{
    if (!(flags & EF_RETAIN_IMAGE))
        return 0;
    if (preview != nullptr)
        return preview->save(stream);
    LRImage empty;
    return empty.save(stream);
}

int LREPS::loadPreview(LRStream *stream, const char *version)
{
    // The pointer is cleared at once, so a failure further on does not leave the destructor a
    // deleted image.
    delete preview;
    preview = nullptr;
    if (!(flags & EF_RETAIN_IMAGE))
        return 0;
    uint8_t tag;
    int r = readU8(tag, stream);
    if (r != 0)
        return r;
    // The tag is read here because the image's own load starts behind it.
    if (tag != TAG_IMAGE)
        return 2;
    // Stored in the member before it is loaded, so the destructor frees it even if the load fails.
    preview = new LRImage;
    preview->setOwner(this);
    return preview->load(stream, version);
}

int LREPS::load(LRStream *stream, const char *version)
{
    int r;
    if ((r = loadAttributes(stream, version)) != 0 || (r = readU32(size, stream)) != 0)
        return r;
    // The size is checked against the data left before anything is made.
    postScript.clear();
    std::string chunk;
    for (uint32_t left = size; left > 0;) {
        // In pieces of at most 65536 bytes, a size larger than the data fails where the data ends,
        // before room for all of it is taken. 200000 bytes take three full pieces and one of 3392.
        uint32_t n = std::min<uint32_t>(left, 65536);
        chunk.resize(n);
        uint32_t got = n;
        if ((r = readBlock(chunk.data(), 1, got, stream)) != 0)
            return r;
        // got goes in as the count wanted and comes back as the count read.
        if (got != n)
            return 3;
        postScript.append(chunk, 0, n);
        left -= n;
    }
    // Undoes the padding of save; size keeps the stored length.
    size_t zero = postScript.find('\0');
    if (zero != std::string::npos)
        postScript.resize(zero);
    int32_t scale;
    if ((r = readCString(prolog, stream, 2)) != 0 || (r = readI32(scale, stream)) != 0)
        return r;
    xScale = yScale = scale / kScaleUnit;
    if (flags & EF_SCALE_INDEPENDENTLY) {
        if ((r = readI32(scale, stream)) != 0)
            return r;
        yScale = scale / kScaleUnit;
    }
    if ((r = readI16(angle, stream)) != 0 || (r = readI16(xOffset, stream)) != 0 ||
        (r = readI16(yOffset, stream)) != 0 || (r = readU16(xExtent, stream)) != 0 ||
        (r = readU16(yExtent, stream)) != 0)
        return r;
    if ((r = loadPreview(stream, version)) != 0)
        return r;
    pageOffsets.clear();
    // Records up to version 1.3 have no page fields, so currentPage keeps its value and the list
    // stays empty.
    if (compareVersion(version, "1.3") > 0) {
        uint16_t count;
        if ((r = readU16(currentPage, stream)) != 0 || (r = readU16(count, stream)) != 0)
            return r;
        for (uint16_t i = 0; i < count; i++) {
            uint32_t offset;
            if ((r = readU32(offset, stream)) != 0)
                return r;
            // A page outside the text is dropped.
            if (offset < postScript.size())
                pageOffsets.push_back(offset);
        }
    }
    return loadPropertySets(stream);
}
