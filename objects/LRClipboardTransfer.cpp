// The clipboard and drag data by format: the keys of clipboardData and
// dragData, held text as paragraphs, held bytes, and what the system offers
// when nothing is held.
#include "objects/LRClipboardData.h"

#include <cstring>

#include "core/LRCharsets.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "images/LRImage.h"
#include "images/LRImageCodecs.h"
#include "controls/LRControl.h"
#include "objects/LRDispatch.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRObjectKinds.h"
#include "objects/LRProperty.h"
#include "objects/LRPropertyValues.h"
#include "objects/LRUndoList.h"
#include "script/LRExecContext.h"
#include "stacks/LRStack.h"

namespace {

// The key table in its search order.
const struct {
    // The order here is also the order in which getKeys lists what the system offers: with text
    // and a picture on offer the answer is "image", then "text" on the next line.
    const char *key;
    int format;
} kKeys[] = {
    {"image", TF_IMAGE}, {"text", TF_TEXT},       {"html", TF_HTML},       {"rtf", TF_RTF},
    {"unicode", TF_UNICODE}, {"files", TF_FILES}, {"objects", TF_OBJECTS},
};

// Plain text as paragraphs, one per line.
LRTextParagraph *paragraphsFromText(std::string_view text)
{
    // Never returns null: empty text gives one empty paragraph, and a trailing newline gives an
    // empty last one, so "a\nb\n" becomes "a", "b" and "". For "ab\ncd" the first newline is at 2,
    // the next search starts at 3, finds none, and "cd" ends the loop.
    LRTextParagraph *head = nullptr;
    size_t at = 0;
    for (;;) {
        size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        // A paragraph holds at most 65535 bytes: a longer line is cut.
        if (line.size() > 65535)
            line = line.substr(0, 65535);
        auto *paragraph = new LRTextParagraph;
        paragraph->setText(std::string(line));
        paragraph->appendTo(&head);
        if (end == std::string_view::npos)
            break;
        at = end + 1;
    }
    return head;
}

// A picture in any format the engine decodes, as PNG; false for bytes that
// are no picture.
bool pictureAsPNG(const std::string &bytes, std::string &png)
{
    const auto *data = reinterpret_cast<const uint8_t *>(bytes.data());
    size_t n = bytes.size();
    LRDecodedImage picture;
    int16_t hotX = 0, hotY = 0;
    uint32_t format = LRImage::formatOfData(data, n);
    // Bytes not recognised as PNG, GIF or JPEG are tried as BMP and then as PNM, so a failure of
    // both is what marks them as no picture.
    bool read = format == IF_FORMAT_PNG    ? decodePNG(data, n, LRscreengamma, picture)
                : format == IF_FORMAT_GIF  ? decodeGIF(data, n, picture)
                : format == IF_FORMAT_JPEG ? decodeJPEG(data, n, picture)
                                           : decodeBMP(data, n, picture, hotX, hotY) ||
                                                 decodePNM(data, n, picture);
    if (!read || picture.frames.empty())
        return false;
    // A PNG is decoded just to prove that it is readable; its own bytes are then passed on
    // unchanged, without the loss or cost of encoding again.
    if (format == IF_FORMAT_PNG) {
        png = bytes;
        return true;
    }
    // Only the first frame is encoded, so an animated GIF comes out as a still picture.
    std::vector<uint8_t> out;
    if (!encodePNG(encodeInputOf(picture, picture.frames[0]), LRscreengamma, out))
        return false;
    png.assign(out.begin(), out.end());
    return true;
}

} // namespace

int LRClipboardData::formatFromName(LRStringRef name)
{
    for (const auto &k : kKeys)
        if (equalNoCase(name, LRStringRef(k.key)))
            return k.format;
    return TF_NONE;
}

// Formats outside the key table, such as TF_STYLED, give null, so callers must test the result
// before using it as a string.
const char *LRClipboardData::formatName(int format)
{
    for (const auto &k : kKeys)
        if (k.format == format)
            return k.key;
    return nullptr;
}

int LRClipboardData::getType()
{
    // Held data hides whatever the system offers; the display is asked only when nothing is held,
    // and without a display the answer is then TF_NONE.
    if (heldType != TF_NONE)
        return heldType;
    return LRdisplay != nullptr ? int(LRdisplay->getTransferType(kind)) : int(TF_NONE);
}

void LRClipboardData::offer(LRDrawable *window)
{
    // Without a display the data stays held and can still be pasted or read by scripts. Callers
    // set heldType and the contents first, so that what is offered is already in place.
    if (LRdisplay != nullptr)
        LRdisplay->exportTransferData(window, kind, kind == 2, nullptr);
}

void LRClipboardData::storeParagraphs(LRTextParagraph *list, LRDrawable *window)
{
    if (list == nullptr)
        return;
    // Held text outlives the field it came from.
    LRTextParagraph *p = list;
    // The list is a ring, so the walk ends on returning to its head rather than at a null; the
    // test comes last because the first paragraph is itself the end mark.
    do {
        p->setField(nullptr);
        p = p->next();
    } while (p != list);
    if (heldType == TF_NONE) {
        heldType = TF_TEXT;
        paragraphs = list;
    } else if (heldType == TF_TEXT) {
        // The new ring joins the end of the held one, so text stored in several calls without a
        // clear between them pastes as one run of paragraphs.
        list->appendTo(&paragraphs);
    } else {
        // Ownership passed to this method with the call, so a ring that can't be kept must be
        // deleted here or it would leak.
        deleteParagraphs(list);
        return;
    }
    offer(window);
}

void LRClipboardData::storeData(int format, std::string data, LRDrawable *window)
{
    // Unlike text, bytes never add to or replace what is held: a second call without clearing
    // first is ignored. setElement therefore clears before it stores.
    if (heldType != TF_NONE)
        return;
    heldType = format;
    bytes = std::move(data);
    offer(window);
}

void LRClipboardData::dropLastParagraph()
{
    // The last paragraph is the one before the head in the ring. A lone paragraph is both head and
    // last, so it is kept: deleting it would leave the head pointer dangling.
    if (heldType != TF_TEXT || paragraphs == nullptr || paragraphs->isAlone())
        return;
    delete paragraphs->previous();
}

bool LRClipboardData::pasteText()
{
    LRField *field = LRactivefield;
    if (field == nullptr)
        return false;
    LRTextParagraph *ring = nullptr;
    if (heldType == TF_TEXT) {
        // The field gets a copy, which leaves the held ring intact for further pastes.
        ring = copyParagraphs(paragraphs);
    } else {
        std::string text;
        // Held UTF-16 is converted here, but held HTML, RTF, pictures, files and objects have no
        // plain text form in getText, so for them nothing is pasted and the result is false.
        if (!getText(text, TF_TEXT))
            return false;
        ring = paragraphsFromText(text);
    }
    field->pasteParagraphs(ring, true);
    return true;
}

bool LRClipboardData::pasteSystemText()
{
    LRField *field = LRactivefield;
    if (field == nullptr || LRdisplay == nullptr)
        return false;
    if (!LRdisplay->hasTransferFormat(kind, TF_TEXT) && !LRdisplay->hasTransferFormat(kind, TF_HTML) &&
        !LRdisplay->hasTransferFormat(kind, TF_RTF))
        return false;
    LRStack *stack = field->getStack();
    LRDrawable *window = stack != nullptr ? stack->getWindow() : nullptr;
    // Returns false when the format isn't offered; an offered format with no data gives true and
    // an empty string. The buffer filled by the display belongs to the caller and is released
    // after copying.
    auto fetch = [&](int format, std::string &out) {
        out.clear();
        if (!LRdisplay->hasTransferFormat(kind, format))
            return false;
        char *data = nullptr;
        uint32_t length = 0;
        LRdisplay->getTransferData(data, length, window, kind, format);
        out.assign(data != nullptr ? data : "", data != nullptr ? length : 0);
        delete[] data;
        return true;
    };
    std::string units, text, scrap;
    bool unicode = fetch(TF_UNICODE, units);
    // Styles travel with the single-byte text, which cannot hold a
    // character beyond Latin-1.
    bool wide = false;
    // Units are two bytes each, and a stray odd byte at the end is ignored. Unit 0x00E9 (233)
    // leaves the text narrow, while 0x20AC (8364) is over 255 and makes it wide, which rules out
    // the styled scrap below. The copy avoids reading a 16-bit value from an unaligned address.
    for (size_t i = 0; i + 1 < units.size() && !wide; i += 2) {
        uint16_t unit;
        memcpy(&unit, units.data() + i, 2);
        wide = unit > 255;
    }
    LRTextParagraph *ring = nullptr;
    // The styles of other programs come as HTML, or RTF.
    if (!wide && fetch(TF_STYLED, scrap) && fetch(TF_TEXT, text))
        ring = field->importStyledText(LRStringRef(text), LRStringRef(scrap), false);
    else if (fetch(TF_HTML, text))
        ring = field->importHTML(LRStringRef(text));
    else if (fetch(TF_RTF, text))
        ring = field->importRTF(LRStringRef(text));
    else if (unicode)
        ring = field->importText(LRStringRef(units), true);
    else if (fetch(TF_TEXT, text))
        ring = field->importText(LRStringRef(text), false);
    // The first branch whose data is fetched decides: if its import yields nothing, the later
    // formats are not tried and the paste fails.
    if (ring == nullptr)
        return false;
    field->pasteParagraphs(ring, true);
    return true;
}

bool LRClipboardData::getText(std::string &out, int format) const
{
    out.clear();
    if (heldType == TF_TEXT) {
        if (paragraphs == nullptr)
            return false;
        if (format == TF_TEXT || format == TF_UNICODE) {
            // From the head to the paragraph before it is the whole ring; the exports below use
            // the same range.
            LRField::exportText(out, paragraphs, paragraphs->previous(), format == TF_UNICODE);
            return true;
        }
        // The style scrap of the single-byte text, runs without a font of
        // their own in the template field's.
        if (format == TF_STYLED && LRtemplatefield != nullptr) {
            LRtemplatefield->exportStyledScrap(out, paragraphs, paragraphs->previous(), false);
            return true;
        }
        if (format == TF_HTML && LRtemplatefield != nullptr) {
            LRtemplatefield->exportHTML(out, paragraphs, paragraphs->previous());
            return true;
        }
        if (format == TF_RTF && LRtemplatefield != nullptr) {
            LRtemplatefield->exportRTF(out, paragraphs, paragraphs->previous());
            return true;
        }
        return false;
    }
    // The one conversion between held byte formats; otherwise HTML, RTF and UTF-16 are given back
    // only in the format they were stored in.
    if (heldType == TF_UNICODE && format == TF_TEXT) {
        out = utf16ToMacRoman(bytes);
        return true;
    }
    if ((heldType == TF_HTML || heldType == TF_RTF || heldType == TF_UNICODE) && format == heldType) {
        out = bytes;
        return true;
    }
    return false;
}

bool LRClipboardData::getData(std::string &out, int format) const
{
    out.clear();
    if (heldType != format || (format != TF_IMAGE && format != TF_FILES))
        return false;
    if (format == TF_FILES) {
        // The list ends at the first zero byte, if there is one: "a\nb" followed by a zero gives
        // three bytes. The search is bounded by the size, so a list without a zero is returned
        // whole.
        out = bytes.substr(0, strnlen(bytes.data(), bytes.size()));
        return true;
    }
    return pictureAsPNG(bytes, out);
}

void LRClipboardData::getKeys(LRExecContext &ctxt)
{
    std::string keys;
    if (heldType != TF_NONE) {
        // At most one key is given for held data, even though held text can be read in several
        // formats through getText.
        if (const char *key = formatName(heldType))
            keys = key;
    } else if (LRdisplay != nullptr) {
        for (const auto &k : kKeys)
            if (LRdisplay->hasTransferFormat(kind, k.format)) {
                if (!keys.empty())
                    keys += '\n';
                keys += k.key;
            }
    }
    ctxt.copyText(keys.data(), uint32_t(keys.size()));
}

LRExecStatus LRClipboardData::getElement(int format, LRExecContext &ctxt)
{
    // The result is emptied first, so an unknown key or a format that can't be supplied reads as
    // empty, not as an error.
    ctxt.clear();
    if (format == TF_NONE)
        return ES_NORMAL;
    std::string out;
    bool have = format == TF_IMAGE || format == TF_FILES ? getData(out, format) : getText(out, format);
    // The system is asked only when nothing is held. While text is held, for example, asking for
    // "image" gives empty even if the system has a picture.
    if (!have && heldType == TF_NONE && LRdisplay != nullptr) {
        // Nothing held: what the system offers, converted between text and
        // Unicode when only the other is offered.
        auto fetch = [this](int f, std::string &into) {
            if (!LRdisplay->hasTransferFormat(kind, f))
                return false;
            char *data = nullptr;
            uint32_t length = 0;
            LRdisplay->getTransferData(data, length, nullptr, kind, f);
            into.assign(data != nullptr ? data : "", length);
            delete[] data;
            return true;
        };
        std::string other;
        if (fetch(format, out))
            have = true;
        else if (format == TF_TEXT && fetch(TF_UNICODE, other))
            out = utf16ToMacRoman(other), have = true;
        else if (format == TF_UNICODE && fetch(TF_TEXT, other))
            out = macRomanToUtf16(other), have = true;
        // Pictures from the system come in any readable format, so they go through the same
        // conversion as held ones and scripts always get PNG.
        if (have && format == TF_IMAGE) {
            std::string png;
            have = pictureAsPNG(out, png);
            out = have ? png : std::string();
        }
    }
    if (have)
        ctxt.copyText(out.data(), uint32_t(out.size()));
    return ES_NORMAL;
}

LRExecStatus LRClipboardData::setElement(int format, LRExecContext &ctxt)
{
    // Clearing comes before the key is looked at, so setting an unknown key still empties what was
    // held. It is also needed for the stores below, which would otherwise append to held text or
    // be refused.
    clear();
    if (format == TF_NONE)
        return ES_NORMAL;
    LRStringRef value = propertyValueText(ctxt);
    std::string data(value.view());
    LRDrawable *window = nullptr;
    switch (format) {
    case TF_IMAGE: {
        // Only a picture the engine can read is held.
        std::string png;
        // The bytes are held as given, and the PNG made for the test is dropped; getData converts
        // again on each read. An unreadable picture leaves nothing held.
        if (pictureAsPNG(data, png))
            storeData(TF_IMAGE, std::move(data), window);
        break;
    }
    case TF_FILES:
        storeData(format, std::move(data), window);
        break;
    case TF_HTML:
    case TF_RTF:
    case TF_UNICODE: {
        // Imported into styled text through the template field.
        LRStringRef given(data.data(), uint32_t(data.size()));
        LRTextParagraph *ring = LRtemplatefield == nullptr ? paragraphsFromText(data)
                                : format == TF_HTML       ? LRtemplatefield->importHTML(given)
                                : format == TF_RTF        ? LRtemplatefield->importRTF(given)
                                                          : LRtemplatefield->importText(given, true);
        // What ends up held is TF_TEXT, so "text" is the key reported afterwards, and HTML or RTF
        // read back is exported anew from the paragraphs. An import that yields nothing is held as
        // one empty paragraph.
        storeParagraphs(ring != nullptr ? ring : paragraphsFromText(std::string_view()), window);
        break;
    }
    default:
        // Besides "text", the "objects" key lands here, so its value is held as plain text.
        storeParagraphs(paragraphsFromText(data), window);
        break;
    }
    return ES_NORMAL;
}

LRExecStatus getTransferProperty(const LRProperty &node, LRExecContext &ctxt)
{
    if (node.which == P_ACCEPT_DROP) {
        LRStringRef answer(LRdisplay != nullptr && LRdisplay->dropAccepted ? "true" : "false");
        ctxt.copyText(answer.ptr, answer.length);
        return ES_NORMAL;
    }
    LRClipboardData *data = node.which == P_DRAG_DATA ? LRdragdata : LRclipboarddata;
    std::string key;
    // The key is evaluated before the data is tested for null, so an error in the key expression
    // is reported either way.
    if (node.evalIndex(ctxt, key) != ES_NORMAL)
        return ES_ERROR;
    if (data == nullptr) {
        ctxt.clear();
        return ES_NORMAL;
    }
    // Without a key the format is that of the held data or, with nothing held, the type the
    // display reports. An unknown key gives TF_NONE and so an empty value.
    int format = node.index != nullptr ? LRClipboardData::formatFromName(LRStringRef(key)) : data->getType();
    return data->getElement(format, ctxt);
}

LRExecStatus setTransferProperty(const LRProperty &node, LRExecContext &ctxt)
{
    if (node.which == P_ACCEPT_DROP) {
        bool on;
        if (!ctxt.getBool(on, node.line, node.column, E_GLOBAL_NOT_BOOLEAN))
            return ES_ERROR;
        if (LRdisplay != nullptr)
            LRdisplay->dropAccepted = on;
        return ES_NORMAL;
    }
    LRClipboardData *data = node.which == P_DRAG_DATA ? LRdragdata : LRclipboarddata;
    std::string key;
    if (node.evalIndex(ctxt, key) != ES_NORMAL)
        return ES_ERROR;
    if (data == nullptr)
        return ES_NORMAL;
    // Without a key the value is stored as plain text, whatever was held before.
    int format = node.index != nullptr ? LRClipboardData::formatFromName(LRStringRef(key)) : TF_TEXT;
    LRExecStatus stat = data->setElement(format, ctxt);
    if (node.which != P_DRAG_DATA || LRtarget == nullptr)
        return stat;
    // The object setting the drag data becomes the drag's source.
    LRdragstate.startDrag(LRtarget);
    // The mouse calls belong to controls, so the kind is checked before the cast; a target of
    // another kind still becomes the source of the drag.
    if (isControlKind(LRtarget->getType())) {
        auto *control = static_cast<LRControl *>(LRtarget);
        control->loseMouse();
        control->mouseEnter();
    }
    if (LRStack *stack = LRtarget->getStack())
        stack->resetCursor(true);
    return stat;
}
