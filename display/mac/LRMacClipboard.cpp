// The system clipboard and the drag over a window of the Mac OS display,
// through the platform layer: text and Unicode text as text/plain, HTML as
// text/html, RTF as text/rtf, pictures as PNG, files as a URI list and the
// styled text as the engine's own type. The drag data of the engine's own
// drags stays in the engine until the drag leaves its windows.
#include "display/mac/LRMacDisplay.h"

#include <cstring>
#include <string>

#include "core/LRCharsets.h"
#include "core/LRGlobals.h"
#include "display/LRDragTarget.h"
#include "display/LRHeldTransfer.h"
#include "platform/Clipboard.h"
#include "platform/Drag.h"

namespace {

using platform::ClipFormat;

// The platform's format for an engine format; false for none.
bool clipFormatOf(int format, ClipFormat &out)
{
    switch (format) {
    case TF_TEXT:
    case TF_UNICODE: out = ClipFormat::Text; return true;
    case TF_HTML: out = ClipFormat::Html; return true;
    case TF_IMAGE: out = ClipFormat::Png; return true;
    case TF_FILES: out = ClipFormat::Files; return true;
    case TF_STYLED: out = ClipFormat::Styled; return true;
    case TF_RTF: out = ClipFormat::Rtf; return true;
    default: return false;
    }
}

// Line ends of other programs (CR LF, CR) become LF.
std::string withLineFeeds(std::string text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                i++;
        } else {
            out += text[i];
        }
    }
    return out;
}

// HTML of another program (UTF-8) as the engine's: Mac Roman, with a
// character reference for each character Mac Roman does not have.
std::string htmlFromUtf8(const std::string &utf8)
{
    std::string units = utf8ToUtf16String(withLineFeeds(utf8));
    std::string roman = utf16ToMacRoman(units);
    std::string back = macRomanToUtf16(roman);
    if (roman.size() * 2 != units.size() || back.size() != units.size())
        return roman;
    std::string out;
    out.reserve(roman.size());
    for (size_t i = 0; i < roman.size(); i++) {
        uint16_t unit, kept;
        memcpy(&unit, units.data() + 2 * i, 2);
        memcpy(&kept, back.data() + 2 * i, 2);
        // Characters beyond 16 bits have no reference the engine reads.
        if (unit == kept || (unit >= 0xD800 && unit < 0xE000))
            out += unit == kept ? roman[i] : '?';
        else
            out += "&#" + std::to_string(unit) + ";";
    }
    return out;
}

// What the system offers from the source: 1 the clipboard, 2 the drag
// over a window (while its handler runs).
bool systemHas(int source, ClipFormat format)
{
    return source == 1 ? platform::clipboardHas(format) : source == 2 && platform::dragHas(format);
}

std::string systemGet(int source, ClipFormat format)
{
    return source == 1 ? platform::clipboardGet(format) : source == 2 ? platform::dragGet(format) : std::string();
}

} // namespace

platform::ClipSet offeredFormats(LRHeldTransfer &held)
{
    platform::ClipSet set;
    std::string bytes;
    auto utf8 = [](const std::string &roman) { return utf16ToUtf8String(macRomanToUtf16(roman)); };
    switch (held.getType()) {
    case TF_IMAGE:
        if (held.getData(bytes, TF_IMAGE))
            set[ClipFormat::Png] = bytes;
        break;
    case TF_FILES:
        if (held.getData(bytes, TF_FILES))
            set[ClipFormat::Files] = bytes;
        break;
    case TF_HTML:
        if (held.getText(bytes, TF_HTML))
            set[ClipFormat::Html] = utf8(bytes);
        break;
    case TF_STYLED:
    case TF_TEXT:
    case TF_UNICODE:
        if (held.getText(bytes, TF_STYLED))
            set[ClipFormat::Styled] = bytes;
        // Other programs take the styles from the HTML form.
        if (held.getText(bytes, TF_HTML))
            set[ClipFormat::Html] = utf8(bytes);
        // The Unicode form keeps every character the plain text can lose.
        if (held.getText(bytes, TF_UNICODE))
            set[ClipFormat::Text] = utf16ToUtf8String(bytes);
        else if (held.getText(bytes, TF_TEXT))
            set[ClipFormat::Text] = utf8(bytes);
        break;
    default:
        break;
    }
    return set;
}

uint16_t LRMacDisplay::getTransferType(int source)
{
    if (systemHas(source, ClipFormat::Text))
        return TF_TEXT;
    if (systemHas(source, ClipFormat::Png))
        return TF_IMAGE;
    if (systemHas(source, ClipFormat::Files))
        return TF_FILES;
    return TF_NONE;
}

bool LRMacDisplay::hasTransferFormat(int source, int format)
{
    ClipFormat clip;
    return clipFormatOf(format, clip) && systemHas(source, clip);
}

void LRMacDisplay::getTransferData(char *&data, uint32_t &length, LRDrawable *, int source, int format)
{
    std::string bytes;
    ClipFormat clip;
    if (clipFormatOf(format, clip) && systemHas(source, clip)) {
        bytes = systemGet(source, clip);
        if (format == TF_TEXT || format == TF_UNICODE) {
            std::string units = utf8ToUtf16String(withLineFeeds(bytes));
            bytes = format == TF_UNICODE ? units : utf16ToMacRoman(units);
        } else if (format == TF_HTML) {
            bytes = htmlFromUtf8(bytes);
        }
    }
    length = uint32_t(bytes.size());
    data = new char[bytes.size() + 1];
    memcpy(data, bytes.data(), bytes.size());
    data[bytes.size()] = '\0';
}

bool LRMacDisplay::exportTransferData(LRDrawable *, int source, bool, const char *)
{
    if (source == 2) {
        dragPending = true;
        return false;
    }
    LRHeldTransfer *held = heldTransfer(1);
    if (source != 1 || held == nullptr || !platform::clipboardAvailable())
        return false;
    platform::clipboardClear();
    bool ok = false;
    for (const auto &[format, bytes] : offeredFormats(*held))
        ok = platform::clipboardPut(format, bytes);
    return ok;
}

void LRMacDisplay::releaseTransfer(int source)
{
    if (source == 2)
        dragPending = false;
}

void LRMacDisplay::forgetReplacedClipboard()
{
    LRHeldTransfer *held = heldTransfer(1);
    if (held != nullptr && !held->isEmpty() && !platform::clipboardOwned())
        held->clearItems();
}

void LRMacDisplay::startDrag()
{
    if (ownDrag)
        return;
    ownDrag = true;
    showOwnDragPicture();
    if (LRdragtarget != nullptr)
        LRdragtarget->dragBegins(LRmousestack);
}
