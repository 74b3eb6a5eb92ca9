// The system clipboard of the Mac OS display, through the platform layer:
// text and Unicode text as text/plain, HTML as text/html, pictures as PNG,
// files as a URI list and the styled text as the engine's own type. The
// drag data of the engine's own drags stays in the engine.
#include "display/mac/LRMacDisplay.h"

#include <cstring>
#include <string>

#include "core/LRCharsets.h"
#include "core/LRGlobals.h"
#include "controls/LRControl.h"
#include "objects/LRClipboardData.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "platform/Clipboard.h"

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

} // namespace

uint16_t LRMacDisplay::getTransferType(int source)
{
    if (source != 1)
        return TF_NONE;
    if (platform::clipboardHas(ClipFormat::Text))
        return TF_TEXT;
    if (platform::clipboardHas(ClipFormat::Png))
        return TF_IMAGE;
    if (platform::clipboardHas(ClipFormat::Files))
        return TF_FILES;
    return TF_NONE;
}

bool LRMacDisplay::hasTransferFormat(int source, int format)
{
    ClipFormat clip;
    return source == 1 && clipFormatOf(format, clip) && platform::clipboardHas(clip);
}

void LRMacDisplay::getTransferData(char *&data, uint32_t &length, LRDrawable *, int source, int format)
{
    std::string bytes;
    ClipFormat clip;
    if (source == 1 && clipFormatOf(format, clip) && platform::clipboardHas(clip)) {
        bytes = platform::clipboardGet(clip);
        if (format == TF_TEXT || format == TF_UNICODE || format == TF_HTML) {
            std::string units = utf8ToUtf16String(withLineFeeds(bytes));
            bytes = format == TF_UNICODE ? units : utf16ToMacRoman(units);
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
    if (source != 1 || LRclipboarddata == nullptr || !platform::clipboardAvailable())
        return false;
    platform::clipboardClear();
    LRClipboardData &held = *LRclipboarddata;
    std::string bytes;
    switch (held.getType()) {
    case TF_IMAGE:
        return held.getData(bytes, TF_IMAGE) && platform::clipboardPut(ClipFormat::Png, bytes);
    case TF_FILES:
        return held.getData(bytes, TF_FILES) && platform::clipboardPut(ClipFormat::Files, bytes);
    case TF_HTML:
        return held.getText(bytes, TF_HTML) &&
               platform::clipboardPut(ClipFormat::Html, utf16ToUtf8String(macRomanToUtf16(bytes)));
    case TF_STYLED:
    case TF_TEXT:
    case TF_UNICODE: {
        bool ok = false;
        if (held.getText(bytes, TF_STYLED))
            ok = platform::clipboardPut(ClipFormat::Styled, bytes);
        // Other programs take the styles from the HTML form.
        if (held.getText(bytes, TF_HTML))
            ok = platform::clipboardPut(ClipFormat::Html, utf16ToUtf8String(macRomanToUtf16(bytes)));
        // The Unicode form keeps every character the plain text can lose.
        if (held.getText(bytes, TF_UNICODE))
            ok = platform::clipboardPut(ClipFormat::Text, utf16ToUtf8String(bytes));
        else if (held.getText(bytes, TF_TEXT))
            ok = platform::clipboardPut(ClipFormat::Text, utf16ToUtf8String(macRomanToUtf16(bytes)));
        return ok;
    }
    default:
        return false;
    }
}

void LRMacDisplay::releaseTransfer(int source)
{
    if (source == 2)
        dragPending = false;
}

void LRMacDisplay::forgetReplacedClipboard()
{
    if (LRclipboarddata != nullptr && !LRclipboarddata->isEmpty() && !platform::clipboardOwned())
        LRclipboarddata->clearItems();
}

void LRMacDisplay::startDrag()
{
    if (ownDrag)
        return;
    ownDrag = true;
    // The mouse no longer presses the control it went down in.
    if (LRStack *stack = LRmousestack)
        if (LRCard *card = stack->getCurrentCard()) {
            if (LRControl *pressed = card->getMouseFocusedControl())
                pressed->setState(CS_PRESSED, false);
            card->forgetMouseDown();
        }
}
