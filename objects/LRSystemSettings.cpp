/*
 * Answers and changes the engine-wide properties a script can read or set, such as paint tools,
 * recording, debugging, proxies, printing and the current tool. The execution context carries the
 * value both ways: a getter leaves its answer there, and a setter reads its new value from it. The
 * property node says which property is meant where one function serves several, and gives the line
 * and column for error reports. Most values live in globals shared with the rest of the engine, so
 * a change outlasts the script that made it. Several setters check or look up their value before
 * storing it, so that a failure keeps the old setting, while others skip bad input without an
 * error.
 */
#include "objects/LRSystemSettings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "display/LRScreenAnswers.h"
#include "display/mac/LRMacPrintDisplay.h"
#include "images/LRImage.h"
#include "images/LRPatternCache.h"
#include "images/LRToolShapes.h"
#include "media/LRAudioClip.h"
#include "media/LRRecording.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRObject.h"
#include "objects/LRProperty.h"
#include "objects/LRPrintProperties.h"
#include "script/LRPropertyList.h"
#include "objects/LRPropertyValues.h"
#include "objects/LRToolChoice.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRHandler.h"
#include "stacks/LRStack.h"
#include "system/LRFiles.h"
#include "system/LRProxy.h"
#include "script/LRCallGate.h"

// ---------------------------------------------------------------------------
// Adjusted 16-bit values

int16_t adjustJpegQuality(int16_t n)
{
    // The unsigned cast turns a negative number into a large one, so one comparison covers both
    // ends: -1 becomes 65535 and gives 100, while 0 to 100 stay as they are.
    return uint16_t(n) > 100 ? 100 : n;
}

int16_t adjustPolySides(int16_t n)
{
    // The upper limit is the display's, or the largest 16-bit value when there is no display. It
    // is held at 3 or more because std::clamp needs its lower bound not to exceed its upper one.
    int most = LRdisplay != nullptr ? std::max<int>(3, LRdisplay->getMaxPoints()) : 32767;
    return int16_t(std::clamp<int>(n, 3, most));
}

int16_t adjustSlices(int16_t n)
{
    // Only 0 and 1 are raised to 2; other values come back unchanged.
    return uint16_t(n) <= 1 ? 2 : n;
}

int16_t adjustStartAngle(int16_t n)
{
    // The result lies in 0 to 359, so a full turn of 360 becomes 0 and 370 becomes 10.
    return int16_t(uint16_t(n) % 360);
}

int16_t adjustArcAngle(int16_t n)
{
    // The divisor is 361, not 360, so that an arc of 360 survives as a full circle instead of
    // collapsing to 0; 361 is the first value to wrap to 0.
    return int16_t(uint16_t(n) % 361);
}

int16_t adjustRecordChannels(int16_t n)
{
    return uint16_t(n) <= 1 ? 1 : 2;
}

int16_t adjustRecordSampleSize(int16_t n)
{
    return uint16_t(n) <= 8 ? 8 : 16;
}

double nearestRecordRate(double rate)
{
    // The rates must stay in ascending order, since the loop takes the first one whose midpoint
    // with the next is not below the given rate. For example, 10 lies above 9.5125, the midpoint
    // of 8 and 11.025, and so gives 11.025.
    static const double kRates[] = {8, 11.025, 11.127, 22.05, 22.255, 32, 44.1, 48};
    // The loop stops one short of the end because each step also reads the next rate. A rate
    // exactly on a midpoint goes to the lower neighbour.
    for (size_t i = 0; i + 1 < std::size(kRates); i++)
        if (rate <= (kRates[i] + kRates[i + 1]) / 2)
            return kRates[i];
    // Everything above 46.05, the midpoint of the last two rates, ends here.
    return 48;
}

LRStack *scriptStack(const LRProperty &node, const LRExecContext &ctxt)
{
    // The object the property node carries wins over the one the context is running for. With
    // neither, the default stack is used, which may be null, so callers test the result before
    // using it.
    LRObject *o = node.scriptObject != nullptr ? node.scriptObject : ctxt.object;
    return o != nullptr ? o->getStack() : LRdefaultstack;
}

namespace {

void answerLine(std::string &lines, std::string_view line)
{
    // The separator goes in before a line and not after it, so the finished list has no trailing
    // newline.
    if (!lines.empty())
        lines += '\n';
    lines += line;
}

// Cuts the text into its lines.
std::vector<std::string_view> splitLines(LRStringRef text)
{
    // The pieces are views into the caller's text, not copies, so that text must outlive the
    // returned vector.
    std::vector<std::string_view> lines;
    std::string_view rest = text.view();
    while (!rest.empty()) {
        size_t feed = rest.find('\n');
        lines.push_back(rest.substr(0, feed));
        // An empty line in the middle is kept, but a newline at the very end adds no extra line:
        // "a\n\nb" gives three lines and "a\n" gives one.
        rest = feed == std::string_view::npos ? std::string_view() : rest.substr(feed + 1);
    }
    return lines;
}

bool decimalLine(std::string_view text, uint32_t &line)
{
    // Accepts only whole numbers above zero, since they stand for script lines. On failure the
    // caller's variable is left untouched.
    int32_t n;
    if (text.empty() || !stringToI32(LRStringRef(text.data(), uint32_t(text.size())), n) || n <= 0)
        return false;
    line = uint32_t(n);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Paint tools

LRExecStatus getToolShape(const LRProperty &node, LRExecContext &ctxt)
{
    uint32_t id = node.which == P_BRUSH ? LRbrush : node.which == P_ERASER ? LReraser : LRspray;
    ctxt.setUInt(id < 136 ? id - 100 : id);
    return ES_NORMAL;
}

LRExecStatus setToolShape(const LRProperty &node, LRExecContext &ctxt)
{
    uint32_t n;
    if (!ctxt.getUInt(n, node.line, node.column, E_TOOL_SHAPE_BAD))
        return ES_ERROR;
    // Numbers below 136 name the built-in shapes, images 100 to 235 of the
    // engine's own; larger ones an image of the script's stack.
    bool builtIn = n < 136;
    // Shape 5, for example, is stored as image id 105.
    if (builtIn)
        n += 100;
    LRStack *stack = scriptStack(node, ctxt);
    // This lookup comes before the new id is stored, so a number without an image leaves the
    // current shape in use.
    if (!builtIn && (stack == nullptr || stack->findObjectById(CT_IMAGE, n) == nullptr))
        return execFailure(E_TOOL_SHAPE_NO_IMAGE, node.line, node.column, propertyValueText(ctxt));
    (node.which == P_BRUSH ? LRbrush : node.which == P_ERASER ? LReraser : LRspray) = n;
    // The stack cannot be null here, because the check above has already returned for an image
    // number without a stack.
    if (!builtIn)
        static_cast<LRImage *>(stack->findObjectById(CT_IMAGE, n))->setToolShape(node.which);
    else
        restoreToolShape(node.which, n);
    // A built-in shape needs no stack, so null can still reach this point.
    if (stack != nullptr)
        stack->resetCursor(true);
    return ES_NORMAL;
}

LRExecStatus getPaintColor(const LRProperty &node, LRExecContext &ctxt)
{
    if (node.which == P_BRUSH_COLOR)
        colorToText(ctxt, LRbrushcolorname, LRbrushcolor);
    else
        colorToText(ctxt, LRpencolorname, LRpencolor);
    return ES_NORMAL;
}

void takePickedColor(bool brush, const LRColor &color)
{
    // A picked colour has no name, so the one stored for the previous colour has to be replaced
    // along with it.
    replacePaintColor(brush, color, std::string());
}

// Shared by picking a colour and by setting one from a script. The old pattern or colour is given
// back first, while the state still refers to it, and only then are the new colour and its name
// stored.
void replacePaintColor(bool brush, const LRColor &fresh, const std::string &name)
{
    // The old colour is copied now because the state is overwritten below, yet freeColor needs the
    // old value.
    LRColor color = brush ? LRbrushcolor : LRpencolor;
    LRDrawable *pattern = brush ? LRbrushpatternpixmap : LRpenpatternpixmap;
    // A pattern in use gives way to the colour; else the old colour goes.
    if (pattern != nullptr) {
        if (LRpatterncache != nullptr)
            LRpatterncache->release(pattern);
        LRpaintstate.setPattern(brush, nullptr);
    } else if (LRdisplay != nullptr) {
        LRdisplay->freeColor(color);
    }
    LRpaintstate.setColor(brush, fresh);
    (brush ? LRbrushcolorname : LRpencolorname) = name;
}

LRExecStatus setPaintColor(const LRProperty &node, LRExecContext &ctxt)
{
    LRColor fresh;
    std::string name;
    // The text is turned into a colour before anything is released, so a bad one leaves the paint
    // colour and pattern as they were.
    if (!setColorFromText(fresh, name, ctxt, node.line, node.column))
        return ES_ERROR;
    replacePaintColor(node.which == P_BRUSH_COLOR, fresh, name);
    return ES_NORMAL;
}

LRExecStatus getPaintPattern(const LRProperty &node, LRExecContext &ctxt)
{
    uint32_t id = node.which == P_BRUSH_PATTERN ? LRbrushpattern : LRpenpattern;
    ctxt.setUInt(id >= 137 && id < 300 ? id - 136 : id);
    return ES_NORMAL;
}

LRExecStatus setPaintPattern(const LRProperty &node, LRExecContext &ctxt)
{
    // The same steps serve brush and pen; this flag picks the globals and error codes. Pattern 5,
    // for example, is stored as image id 141.
    bool brush = node.which == P_BRUSH_PATTERN;
    uint32_t n;
    if (!ctxt.getUInt(n, node.line, node.column, brush ? E_BRUSHPATTERN_BAD : E_PENPATTERN_BAD))
        return ES_ERROR;
    // Numbers below 300 name the built-in patterns, images from 136 on;
    // larger ones an image of the script's stack. The new id stays even
    // when no image has it.
    uint32_t id = n < 300 ? n + 136 : n;
    (brush ? LRbrushpattern : LRpenpattern) = id;
    LRStack *stack = scriptStack(node, ctxt);
    // A failure here returns before the pattern cache is touched, so the previous pixmap or colour
    // goes on being painted with although the id has changed.
    if (n >= 300 && (stack == nullptr || stack->findObjectById(CT_IMAGE, id) == nullptr))
        return execFailure(brush ? E_BRUSHPATTERN_NO_IMAGE : E_PENPATTERN_NO_IMAGE, node.line,
                           node.column, propertyValueText(ctxt));
    // The pattern's pixmap comes from the pattern cache; without an image
    // of that id the colour stays in use.
    if (LRpatterncache != nullptr) {
        LRDrawable *pixmap = brush ? LRbrushpatternpixmap : LRpenpatternpixmap;
        // The old pixmap goes back to the cache before the paint state takes the new one, just as
        // replacePaintColor gives it back when a colour takes over.
        LRpatterncache->release(pixmap);
        LRpaintstate.setPattern(brush, LRpatterncache->acquire(id, stack));
    }
    return ES_NORMAL;
}

LRExecStatus getLineSize(const LRProperty &, LRExecContext &ctxt)
{
    // A stored 0 stands for size 1, as setLineSize writes it, so scripts read 1 after setting
    // either 0 or 1.
    ctxt.setInt(LRlinesize == 0 ? 1 : LRlinesize);
    return ES_NORMAL;
}

LRExecStatus setLineSize(const LRProperty &node, LRExecContext &ctxt)
{
    int16_t n;
    if (!ctxt.getShort(n, node.line, node.column, E_LINESIZE_BAD))
        return ES_ERROR;
    LRlinesize = n == 1 ? 0 : n;
    return ES_NORMAL;
}

LRExecStatus getDashes(const LRProperty &, LRExecContext &ctxt)
{
    std::string text;
    for (size_t i = 0; i < LRdashes.size(); i++) {
        if (i > 0)
            text += ',';
        // The bytes are read as signed numbers, so a -1 that setDashes stored as 255 is answered
        // as -1 again.
        text += std::to_string(int8_t(LRdashes[i]));
    }
    answerText(ctxt, text);
    return ES_NORMAL;
}

LRExecStatus setDashes(const LRProperty &node, LRExecContext &ctxt)
{
    LRStringRef text = propertyValueText(ctxt);
    // The numbers are gathered apart from the global list, so a bad one in the middle leaves the
    // old dashes whole.
    std::vector<uint8_t> dashes;
    uint32_t start = 0;
    // The index runs one past the last character so that the end of the text closes the last
    // number as a comma would: in "4,2" the parts end at 1 and 3. Empty text skips the loop and so
    // clears the dashes.
    for (uint32_t i = 0; text.length > 0 && i <= text.length; i++) {
        if (i < text.length && text.ptr[i] != ',')
            continue;
        int16_t n;
        if (!stringToI16(LRStringRef(text.ptr + start, i - start), n))
            return execFailure(E_NOT_A_SHORT_NUMBER, node.line, node.column, text);
        // Only the low byte is kept, so 260 becomes 4.
        dashes.push_back(uint8_t(n & 0xFF));
        start = i + 1;
    }
    LRdashes = std::move(dashes);
    return ES_NORMAL;
}

// ---------------------------------------------------------------------------
// Beep, playing and recording

LRExecStatus getBeep(const LRProperty &node, LRExecContext &ctxt)
{
    // Beep settings belong to the display; without one the answer is empty and not an error.
    if (LRdisplay == nullptr) {
        ctxt.clear();
        return ES_NORMAL;
    }
    LRdisplay->getBeepProperty(uint16_t(node.which), ctxt);
    return ES_NORMAL;
}

LRExecStatus setBeep(const LRProperty &node, LRExecContext &ctxt)
{
    int32_t n;
    // The number is checked even without a display, so a bad value fails the same way in both
    // cases.
    if (!ctxt.getInt(n, node.line, node.column, E_BEEP_BAD))
        return ES_ERROR;
    if (LRdisplay != nullptr)
        LRdisplay->setBeepProperty(uint16_t(node.which), n);
    return ES_NORMAL;
}

LRExecStatus getRecording(const LRProperty &, LRExecContext &ctxt)
{
    answerBool(ctxt, LRrecording != 0);
    return ES_NORMAL;
}

// False stops a recording under way; true starts none.
LRExecStatus setRecording(const LRProperty &node, LRExecContext &ctxt)
{
    bool on;
    if (!ctxt.getBool(on, node.line, node.column, E_GLOBAL_NOT_BOOLEAN))
        return ES_ERROR;
    if (!on && LRrecording)
        stopRecording(LRtemplateplayer);
    return ES_NORMAL;
}

LRExecStatus getRecordRate(const LRProperty &, LRExecContext &ctxt)
{
    // The context's own number format applies, so the rate is written like other numbers in the
    // running script.
    ctxt.setRealFormatted(LRrecordrate, ctxt.numberWidth, ctxt.maxDecimals, ctxt.minDecimals);
    return ES_NORMAL;
}

LRExecStatus setRecordRate(const LRProperty &node, LRExecContext &ctxt)
{
    double rate;
    if (!ctxt.getReal(rate, node.line, node.column, E_GLOBAL_NOT_NUMBER))
        return ES_ERROR;
    // The rate snaps to the nearest supported one, so a script may read back something else than
    // it set: 44 becomes 44.1.
    LRrecordrate = nearestRecordRate(rate);
    return ES_NORMAL;
}

namespace {

// One row of a table that pairs a script word with its stored code. A null name marks the last
// row, which both searches below rely on to stop.
struct NamedCode {
    const char *name;
    uint16_t code;
};
// The recording formats; any other text is a movie (16).
const NamedCode kRecordFormats[] = {{"aiff", 13}, {"wave", 14}, {"ulaw", 15}, {nullptr, 16}};
// The forms edited images are compressed in; any other text is rle.
const NamedCode kCompressions[] = {{"png", PC_PNG}, {"jpeg", PC_JPEG}, {"gif", PC_GIF},
                                   {nullptr, PC_RLE}};

// A table ends with the row of every other text; its name is the
// fallback's.
void answerNamed(LRExecContext &ctxt, const NamedCode *table, uint16_t code, const char *other)
{
    // The last row is never compared; a code that no named row holds falls through to the caller's
    // fallback text.
    for (; table->name != nullptr; table++)
        if (table->code == code) {
            answerText(ctxt, table->name);
            return;
        }
    answerText(ctxt, other);
}

uint16_t namedCode(LRStringRef text, const NamedCode *table)
{
    // When no name matches, the pointer has come to rest on the last row, whose code is then the
    // answer. Case is ignored, so "WAVE" gives 14, and unknown text gives 16 in the recording
    // table.
    for (; table->name != nullptr; table++)
        if (equalNoCase(text, LRStringRef(table->name)))
            return table->code;
    return table->code;
}

} // namespace

LRExecStatus getRecordFormat(const LRProperty &, LRExecContext &ctxt)
{
    answerNamed(ctxt, kRecordFormats, LRrecordformat, "movie");
    return ES_NORMAL;
}

LRExecStatus setRecordFormat(const LRProperty &, LRExecContext &ctxt)
{
    // The cast to 8 bits loses nothing, since the codes in this table run from 13 to 16.
    LRrecordformat = uint8_t(namedCode(propertyValueText(ctxt), kRecordFormats));
    return ES_NORMAL;
}

LRExecStatus getPaintCompression(const LRProperty &, LRExecContext &ctxt)
{
    answerNamed(ctxt, kCompressions, LRpaintcompression, "rle");
    return ES_NORMAL;
}

LRExecStatus setPaintCompression(const LRProperty &, LRExecContext &ctxt)
{
    LRpaintcompression = namedCode(propertyValueText(ctxt), kCompressions);
    return ES_NORMAL;
}

// ---------------------------------------------------------------------------
// The debugger

void forgetDebuggedObject(const LRObject *object)
{
    // Clears the debugger's own pointers to an object. This has to happen before the object is
    // destroyed, because the getters below follow the pointers in the breakpoint and watch lists
    // to ask for long ids.
    if (object == LRtracestack)
        setTracedStack(nullptr);
    if (object == LRtracedobject)
        LRmainloop.setTracedObject(nullptr);
    std::erase_if(LRbreakpoints, [&](const LRBreakpointEntry &b) { return b.object == object; });
    // The flag is derived from the list, so it has to be refreshed after each change to it, here
    // and in setBreakpoints.
    setHasBreakpoints(!LRbreakpoints.empty());
    std::erase_if(LRwatchedvariables,
                  [&](const LRWatchedVariable &w) { return w.object == object; });
}

LRExecStatus getTraceStack(const LRProperty &, LRExecContext &ctxt)
{
    if (LRtracestack == nullptr) {
        ctxt.clear();
        return ES_NORMAL;
    }
    return LRtracestack->getProperty(0, P_NAME, ctxt, LRStringRef(), true);
}

LRExecStatus setTraceStack(const LRProperty &node, LRExecContext &ctxt)
{
    LRStringRef text = propertyValueText(ctxt);
    // Empty text turns stack tracing off, whereas a name that is not found is an error and keeps
    // the traced stack.
    if (text.empty()) {
        setTracedStack(nullptr);
        return ES_NORMAL;
    }
    // The search by name starts from the default stack, so without one every name fails.
    LRStack *stack = LRdefaultstack != nullptr ? LRdefaultstack->findStackByName(text) : nullptr;
    if (stack == nullptr)
        return execFailure(E_TRACESTACK_BAD, node.line, node.column, text);
    setTracedStack(stack);
    return ES_NORMAL;
}

LRExecStatus getBreakpoints(const LRProperty &, LRExecContext &ctxt)
{
    std::string lines;
    // Each line reads as the object's long id, a comma and the line number, the form
    // setBreakpoints takes apart again.
    for (const LRBreakpointEntry &b : LRbreakpoints)
        answerLine(lines, b.object->getLongId() + "," + std::to_string(b.line));
    answerText(ctxt, lines);
    return ES_NORMAL;
}

LRExecStatus setBreakpoints(const LRProperty &, LRExecContext &ctxt)
{
    // The lines cut below are views into this copy, which keeps them valid while objectFromText
    // works with the same context.
    std::string text(propertyValueText(ctxt).view());
    std::vector<LRBreakpointEntry> entries;
    for (std::string_view line : splitLines(LRStringRef(text))) {
        // Only accepted entries count towards the limit; lines that were skipped do not use it up.
        if (entries.size() == LR_MAX_DEBUG_ENTRIES)
            break;
        // The last comma is the one that matters, because the object's description may contain
        // commas itself.
        size_t comma = line.rfind(',');
        uint32_t n;
        if (comma == std::string_view::npos || !decimalLine(line.substr(comma + 1), n))
            continue;
        LRObject *object = objectFromText(line.substr(0, comma), ctxt);
        if (object != nullptr)
            entries.push_back({object, n});
    }
    // The new list replaces the old one as a whole, so text without a single usable line removes
    // every breakpoint.
    LRbreakpoints = std::move(entries);
    setHasBreakpoints(!LRbreakpoints.empty());
    return ES_NORMAL;
}

LRExecStatus getWatchedVariables(const LRProperty &, LRExecContext &ctxt)
{
    std::string lines;
    for (const LRWatchedVariable &w : LRwatchedvariables) {
        std::string line = w.object->getLongId() + "," + w.handler + "," + w.variable;
        if (!w.condition.empty())
            line += "," + w.condition;
        answerLine(lines, line);
    }
    answerText(ctxt, lines);
    return ES_NORMAL;
}

LRExecStatus setWatchedVariables(const LRProperty &, LRExecContext &ctxt)
{
    std::string text(propertyValueText(ctxt).view());
    // The old list goes first, so it is lost even when none of the new lines can be used.
    LRwatchedvariables.clear();
    for (std::string_view line : splitLines(LRStringRef(text))) {
        if (LRwatchedvariables.size() == LR_MAX_DEBUG_ENTRIES)
            break;
        // The last three commas end the object, the handler and the variable.
        size_t c3 = line.rfind(',');
        // The test for 0 keeps the subtraction from wrapping round when the comma found is the
        // line's first character; the next search guards itself in the same way.
        size_t c2 = c3 == std::string_view::npos || c3 == 0 ? std::string_view::npos
                                                            : line.rfind(',', c3 - 1);
        size_t c1 = c2 == std::string_view::npos || c2 == 0 ? std::string_view::npos
                                                            : line.rfind(',', c2 - 1);
        if (c1 == std::string_view::npos)
            continue;
        LRObject *object = objectFromText(line.substr(0, c1), ctxt);
        if (object == nullptr)
            continue;
        // In "button id 5,mouseUp,x,y > 3" the commas stand at 11, 19 and 21, giving the handler
        // "mouseUp", the variable "x" and the condition "y > 3". A line ending in the third comma
        // gets an empty condition.
        LRwatchedvariables.push_back({object, std::string(line.substr(c1 + 1, c2 - c1 - 1)),
                                      std::string(line.substr(c2 + 1, c3 - c2 - 1)),
                                      std::string(line.substr(c3 + 1))});
    }
    return ES_NORMAL;
}

namespace {

std::string contextLine(const LRExecContext &c)
{
    std::string line = c.object != nullptr ? c.object->getLongId() : std::string();
    line += ",";
    if (c.handler != nullptr)
        line += c.handler->getName().view();
    return line + "," + std::to_string(c.line);
}

} // namespace

LRExecStatus getExecutionContexts(const LRProperty &node, LRExecContext &ctxt)
{
    // The context asking for the list is added to it for the time of the listing, so that it shows
    // up as the last line. When the list is already full it is left out.
    bool pushed = LRexecutioncontexts.size() < LR_MAX_LISTED_CONTEXTS;
    uint32_t oldLine = ctxt.line;
    if (pushed) {
        // The context takes the property's own line while it is listed, so the last entry shows
        // where the question was asked; the old line is put back afterwards.
        ctxt.line = node.line;
        LRexecutioncontexts.push_back(&ctxt);
    }
    std::string lines;
    for (const LRExecContext *c : LRexecutioncontexts)
        answerLine(lines, contextLine(*c));
    // This undoes the push above. An early return added between the two would leave a pointer to
    // this context behind in the global list.
    if (pushed) {
        LRexecutioncontexts.pop_back();
        ctxt.line = oldLine;
    }
    answerText(ctxt, lines);
    return ES_NORMAL;
}

LRExecStatus getDebugContext(const LRProperty &, LRExecContext &ctxt)
{
    // The stored index is tested on each read, because contexts may have come and gone since it
    // was set; -1 means that none is chosen.
    if (LRdebugcontext < 0 || size_t(LRdebugcontext) >= LRexecutioncontexts.size()) {
        ctxt.clear();
        return ES_NORMAL;
    }
    answerText(ctxt, contextLine(*LRexecutioncontexts[size_t(LRdebugcontext)]));
    return ES_NORMAL;
}

LRExecStatus setDebugContext(const LRProperty &, LRExecContext &ctxt)
{
    std::string text(propertyValueText(ctxt).view());
    size_t comma = text.rfind(',');
    // Text without a comma, empty text included, chooses no context at all.
    if (comma == std::string::npos) {
        LRmessagestate.setDebugContext(-1);
        return ES_NORMAL;
    }
    uint32_t line;
    // A bad line number is ignored without an error and the chosen context stays.
    if (!decimalLine(std::string_view(text).substr(comma + 1), line))
        return ES_NORMAL;
    // The object is what comes before the handler's name.
    std::string_view head = std::string_view(text).substr(0, comma);
    // For "object,handler,12" the head is "object,handler", and its last comma splits off the
    // handler's name, which is not compared below.
    size_t nameComma = head.rfind(',');
    LRObject *object = objectFromText(nameComma != std::string_view::npos
                                          ? head.substr(0, nameComma) : head, ctxt);
    // The text may have left out the handler, in which case the comma found belonged to the
    // object's description, so the whole head is tried.
    if (object == nullptr)
        object = objectFromText(head, ctxt);
    // The search runs from the start of the list and the first context with both this object and
    // this line wins. Without a match the earlier choice stays.
    for (size_t i = 0; i < LRexecutioncontexts.size(); i++)
        if (LRexecutioncontexts[i]->object == object && LRexecutioncontexts[i]->line == line) {
            LRmessagestate.setDebugContext(int16_t(i));
            break;
        }
    return ES_NORMAL;
}

// ---------------------------------------------------------------------------
// Files, processes, network and system

LRExecStatus getUmaskSetting(const LRProperty &, LRExecContext &ctxt)
{
    ctxt.setUInt(uint32_t(getUmask()));
    return ES_NORMAL;
}

LRExecStatus setUmaskSetting(const LRProperty &node, LRExecContext &ctxt)
{
    uint32_t n;
    if (!ctxt.getUInt(n, node.line, node.column, E_UMASK_BAD))
        return ES_ERROR;
    // Only the low 16 bits are passed on, so 65554 acts as 18.
    setUmask(int(n & 0xFFFF));
    return ES_NORMAL;
}

LRExecStatus getSecureMode(const LRProperty &, LRExecContext &ctxt)
{
    answerBool(ctxt, LRsecuremode != 0);
    return ES_NORMAL;
}

// Any value turns secure mode on; nothing turns it off.
LRExecStatus setSecureMode(const LRProperty &, LRExecContext &)
{
    LRsecuremode = 1;
    return ES_NORMAL;
}

LRExecStatus getProxy(const LRProperty &node, LRExecContext &ctxt)
{
    const std::string &host = node.which == P_FTP_PROXY ? LRftpproxy : LRhttpproxy;
    // An empty host means no proxy is set, and the port is then not shown either.
    if (host.empty()) {
        ctxt.clear();
        return ES_NORMAL;
    }
    uint16_t port = node.which == P_FTP_PROXY ? LRftpproxyport : LRhttpproxyport;
    answerText(ctxt, host + ":" + std::to_string(port));
    return ES_NORMAL;
}

LRExecStatus setProxy(const LRProperty &node, LRExecContext &ctxt)
{
    bool ftp = node.which == P_FTP_PROXY;
    std::string text(propertyValueText(ctxt).view());
    // The scheme is dropped from the HTTP proxy only, and only when written in lower case. Text
    // shorter than seven characters simply fails to match.
    if (!ftp && text.compare(0, 7, "http://") == 0)
        text.erase(0, 7);
    // The host and port globals go in by reference, so storeProxy fills in the pair that belongs
    // to the chosen protocol.
    storeProxy(text, ftp ? LRftpproxy : LRhttpproxy, ftp ? LRftpproxyport : LRhttpproxyport);
    return ES_NORMAL;
}

LRExecStatus getAddress(const LRProperty &, LRExecContext &ctxt)
{
    char host[256] = "localhost";
    // One byte is held back and set to zero below, because gethostname need not terminate a name
    // it had to cut short.
    if (gethostname(host, sizeof host - 1) != 0)
        strcpy(host, "localhost");
    host[sizeof host - 1] = '\0';
    const char *engine = LRcommandname != nullptr ? LRcommandname : "lr";
    const char *slash = strrchr(engine, '/');
    // Only the last part of the engine's path is used, so "/usr/bin/lr" on a machine called "desk"
    // answers "desk:lr".
    answerText(ctxt, std::string(host) + ":" + (slash != nullptr ? slash + 1 : engine));
    return ES_NORMAL;
}

LRExecStatus getRandomSeed(const LRProperty &, LRExecContext &ctxt)
{
    // The seed is stored unsigned but answered signed, so a negative seed reads back as it was
    // set.
    ctxt.setInt(int32_t(LRrandomseed));
    return ES_NORMAL;
}

LRExecStatus setRandomSeed(const LRProperty &node, LRExecContext &ctxt)
{
    int32_t n;
    if (!ctxt.getInt(n, node.line, node.column, E_RANDOMSEED_BAD))
        return ES_ERROR;
    LRrandomseed = uint32_t(n);
    // seedRandom takes no argument, so the new seed has to be in the global before this call.
    seedRandom();
    return ES_NORMAL;
}

LRExecStatus getPrintSetting(const LRProperty &node, LRExecContext &ctxt)
{
    if (LRprinter == nullptr)
        ctxt.clear();
    else
        getPrintProperty(*LRprinter, int(node.which), ctxt);
    return ES_NORMAL;
}

LRExecStatus setPrintSetting(const LRProperty &node, LRExecContext &ctxt)
{
    // Without a printer the value is ignored unchecked and the script goes on.
    if (LRprinter == nullptr)
        return ES_NORMAL;
    return setPrintProperty(*LRprinter, int(node.which), propertyValueText(ctxt)) ? ES_NORMAL : ES_ERROR;
}

// ---------------------------------------------------------------------------
// The tool

LRExecStatus getTool(const LRProperty &, LRExecContext &ctxt)
{
    // An index outside the name table falls back to tool 0, which keeps the array access below
    // within bounds.
    int tool = LRtool >= 0 && LRtool < LR_TOOL_COUNT ? LRtool : 0;
    answerText(ctxt, std::string(LRtoolnames[tool]) + " tool");
    return ES_NORMAL;
}

// A number chooses the tool of that number, any other text by its name.
LRExecStatus setTool(const LRProperty &node, LRExecContext &ctxt)
{
    LRStringRef text = propertyValueText(ctxt);
    int32_t n = 0;
    // The number is tested only after the text has parsed as one. Text that is no number, or a
    // number out of range, passes 0 to chooseTool, which also gets the context holding the text.
    int tool = stringToI32(text, n) && n > 0 && n < LR_TOOL_COUNT ? int(n) : 0;
    return chooseTool(ctxt, tool, node.line, node.column) ? ES_NORMAL : ES_ERROR;
}
