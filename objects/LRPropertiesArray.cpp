/*
 * Reads an object's properties into an array keyed by property name, and applies such an array
 * back to an object. Reading follows a fixed list chosen by the object's type, while writing
 * follows whatever keys the array holds. Both turn names into property numbers through the main
 * keyword table and then call the object's own getProperty or setProperty. Errors are suppressed
 * meanwhile, so one property that fails does not stop the others, and each suppression must be
 * matched by allowErrors before returning.
 */
#include "objects/LRObject.h"

#include <cctype>
#include <string>

#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LRKeywords.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

// The properties property: a fixed list of names for each type of object.
namespace {

// The spelling here becomes the key a script sees, while the lookup uses a lower-case copy. A name
// the keyword table does not know as a property still gets an element, with an empty value.
const char *const kStack[] = {
    "altId", "alwaysBuffer", "cantAbort", "cantDelete", "cantModify", "colors", "decorations",
    "destroyStack", "destroyWindow", "dynamicPaths", "formatForPrinting", "hcAddressing", "icon",
    "iconic", "id", "linkColor", "linkHiliteColor", "linkVisitedColor", "liveresizing",
    "maxHeight", "maxWidth", "menubar", "metal", "minHeight", "minWidth", "name", "passkey",
    "password", "patterns", "rect", "resizable", "scroll", "shadow", "startUpIconic", "style",
    "textFont", "textSize", "textStyle", "title", "underlineLinks", "visible",
    "windowManagerPlace", "windowShape",
};
const char *const kCard[] = {
    "altId", "borderWidth", "cantDelete", "colors", "defaultButton", "dontSearch", "id", "layer",
    "mark", "name", "patterns", "rect", "showBorder", "textFont", "textSize", "textStyle",
    "threeD",
};
const char *const kGroup[] = {
    "altId", "backgroundBehavior", "borderWidth", "boundingRect", "cantDelete", "cantSelect",
    "colors", "disabled", "dontSearch", "hilitedButton", "hScroll", "hScrollbar", "id", "label",
    "layer", "lockLoc", "margins", "name", "opaque", "patterns", "radioBehavior", "rect",
    "scrollbarWidth", "showBorder", "showName", "tabGroupBehavior", "textFont", "textSize",
    "textStyle", "threeD", "toolTip", "traversalOn", "visible", "vScroll", "vScrollbar",
};
const char *const kButton[] = {
    "accelKey", "accelMods", "accelText", "altId", "armed", "armedIcon", "armBorder", "armFill",
    "autoArm", "autoHilite", "borderWidth", "cantSelect", "colors", "default", "disabled",
    "disabledIcon", "family", "hilited", "hiliteBorder", "hiliteFill", "hiliteIcon", "icon", "id",
    "ink", "label", "labelWidth", "layer", "lockLoc", "margins", "menuHistory", "menuLines",
    "menuMouseButton", "menuMode", "menuName", "mnemonic", "name", "opaque", "patterns", "rect",
    "shadow", "shadowOffset", "sharedHilite", "showBorder", "showFocusBorder", "showHilite",
    "showIcon", "showName", "style", "text", "textAlign", "textFont", "textSize", "textStyle",
    "threeD", "toolTip", "traversalOn", "visible", "visited", "visitedIcon",
};
const char *const kField[] = {
    "altId", "autoHilite", "autoTab", "borderWidth", "cantSelect", "colors", "disabled",
    "dontSearch", "dontWrap", "firstIndent", "fixedLineHeight", "hGrid", "hilitedLines", "hScroll",
    "hScrollbar", "htmlText", "id", "ink", "layer", "listBehavior", "lockLoc", "lockText",
    "margins", "multipleHilites", "name", "noncontiguousHilites", "opaque", "patterns", "rect",
    "scroll", "scrollbarWidth", "shadow", "shadowOffset", "sharedText", "showBorder",
    "showFocusBorder", "showLines", "style", "tabStops", "textAlign", "textFont", "textHeight",
    "textSize", "textStyle", "threeD", "threeDHilite", "toggleHilites", "toolTip", "traversalOn",
    "vGrid", "visible", "vScroll", "vScrollbar",
};
const char *const kImage[] = {
    "altId", "angle", "alwaysBuffer", "blendLevel", "borderWidth", "cantSelect", "colors",
    "constantMask", "currentFrame", "disabled", "dontDither", "fileName", "frameCount", "hotSpot",
    "id", "ink", "layer", "lockLoc", "name", "opaque", "palindromeFrames", "rect", "repeatCount",
    "showBorder", "showFocusBorder", "size", "threeD", "toolTip", "traversalOn", "visible", "xHot",
    "yHot",
};
const char *const kGraphic[] = {
    "altId", "angle", "arcAngle", "arrowSize", "borderWidth", "cantSelect", "colors", "dashes",
    "disabled", "dontResize", "endArrow", "filled", "id", "ink", "label", "layer", "lineSize",
    "lockLoc", "margins", "markerDrawn", "markerFilled", "markerPoints", "name", "points",
    "polySides", "opaque", "patterns", "rect", "roundEnds", "roundRadius", "showBorder",
    "showFocusBorder", "showName", "startArrow", "style", "textFont", "textSize", "textStyle",
    "threeD", "toolTip", "traversalOn", "visible", "markerLineSize", "startAngle",
};
const char *const kScrollbar[] = {
    "altId", "borderWidth", "cantSelect", "colors", "disabled", "endValue", "id", "layer",
    "lineInc", "lockLoc", "name", "numberFormat", "opaque", "orientation", "pageInc", "patterns",
    "rect", "showBorder", "showFocusBorder", "showValue", "startValue", "style", "textFont",
    "textSize", "textStyle", "threeD", "thumbPosition", "toolTip", "traversalOn", "visible",
    "thumbSize",
};
const char *const kPlayer[] = {
    "altId", "alwaysBuffer", "borderWidth", "callbacks", "cantSelect", "colors", "disabled",
    "endTime", "fileName", "id", "layer", "lockLoc", "looping", "name", "opaque", "patterns",
    "playRate", "playSelection", "rect", "showBadge", "showBorder", "showController",
    "showFocusBorder", "showSelection", "startTime", "textFont", "textSize", "textStyle", "threeD",
    "toolTip", "traversalOn", "visible",
};
const char *const kEPS[] = {
    "altId", "borderWidth", "boundingBox", "cantSelect", "colors", "currentPage", "disabled", "id",
    "layer", "lockLoc", "name", "opaque", "pageCount", "patterns", "postScript", "prolog", "rect",
    "retainImage", "retainPostScript", "scale", "scaleIndependently", "showBorder",
    "showFocusBorder", "threeD", "toolTip", "traversalOn", "visible", "xExtent", "xOffset",
    "xScale", "yExtent", "yOffset", "xScale", "yScale",
};
// Here "name" is read as the short name, as it is for all the lists but the two clip ones.
const char *const kColorPalette[] = {
    "name", "id", "selectedColor", "rect",
};
// For clips "name" goes through the keyword table like any other entry, since propertyNumber
// leaves both clip types out of its short-name rule.
const char *const kAudioClip[] = {
    "altID", "id", "name", "playLoudness", "size",
};
const char *const kVideoClip[] = {
    "altID", "dontRefresh", "frameRate", "id", "name", "playLoudness", "scale", "size",
};

// The lists have no end marker, so the count must travel with the pointer.
struct PropertyList {
    LRChunkType type;
    const char *const *names;
    size_t count;
};

// The list argument must be the array itself: sizeof on a pointer would give a wrong count. For
// kColorPalette the division gives 4.
#define LR_PROPERTY_LIST(type, list) {type, list, sizeof list / sizeof list[0]}
// A new object type needs a row here as well as a list; without one its properties read as empty.
const PropertyList kPropertyLists[] = {
    LR_PROPERTY_LIST(CT_STACK, kStack),
    LR_PROPERTY_LIST(CT_CARD, kCard),
    LR_PROPERTY_LIST(CT_GROUP, kGroup),
    LR_PROPERTY_LIST(CT_BUTTON, kButton),
    LR_PROPERTY_LIST(CT_FIELD, kField),
    LR_PROPERTY_LIST(CT_IMAGE, kImage),
    LR_PROPERTY_LIST(CT_GRAPHIC, kGraphic),
    LR_PROPERTY_LIST(CT_SCROLLBAR, kScrollbar),
    LR_PROPERTY_LIST(CT_PLAYER, kPlayer),
    LR_PROPERTY_LIST(CT_EPS, kEPS),
    LR_PROPERTY_LIST(CT_COLOR_PALETTE, kColorPalette),
    LR_PROPERTY_LIST(CT_AUDIO_CLIP, kAudioClip),
    LR_PROPERTY_LIST(CT_VIDEO_CLIP, kVideoClip),
};
#undef LR_PROPERTY_LIST

// The property number of a listed name: its keyword's; "name" is the
// short name except for clips.
int propertyNumber(const char *name, LRChunkType type)
{
    std::string lower(name);
    for (char &c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "name" && type != CT_AUDIO_CLIP && type != CT_VIDEO_CLIP)
        return P_SHORT_NAME;
    const LRKeyword *kw = findKeyword(KT_MAIN, LRStringRef(lower.data(), uint32_t(lower.size())));
    return kw != nullptr && kw->type == TT_PROPERTY ? kw->which : -1;
}

} // namespace

// An object whose type has no list leaves the context cleared, not holding an empty array.
void LRObject::getPropertiesArray(LRExecContext &ctxt)
{
    const PropertyList *list = nullptr;
    for (const PropertyList &l : kPropertyLists)
        if (l.type == getType())
            list = &l;
    // Cleared before the list is tested, so an earlier value cannot remain as the result.
    ctxt.clear();
    if (list == nullptr)
        return;
    // Not deleted here: the array is passed to the context by setArray once it is filled.
    LRVariable *array = new LRVariable;
    LRlockstate.suppressErrors();
    // Counts down without letting the unsigned index go below zero: with four names it visits 3,
    // 2, 1, 0, so the last name listed is stored first.
    for (size_t i = list->count; i-- > 0;) {
        int which = propertyNumber(list->names[i], list->type);
        // A new context for each property keeps one value from showing up under the next name.
        LRExecContext value(ctxt);
        // The number is tested first, so getProperty is not called with -1. A failed read may have
        // left something in the value, which is cleared so that the element is there but empty.
        if (which < 0 || getProperty(0, which, value, LRStringRef(), false) != ES_NORMAL)
            value.clear();
        array->set(value, LRStringRef(list->names[i]), true, false, false);
    }
    LRlockstate.allowErrors();
    ctxt.setArray(array, true);
}

// A value that is not an array is ignored without an error. Any key that names a property is
// tried, even one missing from the type's list, and "name" keeps its own keyword number here
// instead of becoming the short name.
void LRObject::setPropertiesArray(uint32_t cardId, LRExecContext &ctxt, LRStringRef key)
{
    if (ctxt.format != VF_ARRAY || ctxt.arrayValue == nullptr)
        return;
    // The array is copied first: setting a property may run scripts.
    LRVariable array;
    array.copyArray(*ctxt.arrayValue);
    // The screen stays locked through the whole loop, so the changes do not show one by one. The
    // loop skips with continue and does not return, which is what keeps both locks balanced.
    LRlockstate.lockScreen();
    LRlockstate.suppressErrors();
    uint32_t iterator = 0;
    LRExecContext walk(ctxt);
    // The walk starts from a null element, and each step needs the previous element together with
    // the iterator, so neither may be altered inside the loop.
    for (LRArrayElement *e = array.nextElement(iterator, nullptr, false, walk); e != nullptr;
         e = array.nextElement(iterator, e, false, walk)) {
        std::string name(e->key().view());
        for (char &c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        const LRKeyword *kw = findKeyword(KT_MAIN, LRStringRef(name.data(), uint32_t(name.size())));
        // Unknown keys are skipped, so an array with extra elements can still be applied.
        if (kw == nullptr || kw->type != TT_PROPERTY)
            continue;
        LRExecContext value(ctxt);
        // A number is passed on as a number and spared a trip through text; other elements are
        // handed over as their text.
        if (e->value.type == VF_NUMBER) {
            value.number = e->value.number;
            value.format = VF_NUMBER;
        } else {
            value.copyText(e->value.text.ptr, e->value.text.length);
        }
        // The returned status is not looked at: a property that refuses its value leaves the loop
        // running on to the next key.
        setProperty(cardId, kw->which, value, LRStringRef(), key, false);
    }
    LRlockstate.allowErrors();
    LRlockstate.unlockScreen();
    // The current card is redrawn over its whole rect, and only after the screen is unlocked. An
    // object with no stack, or a stack with no current card, needs no drawing here.
    if (LRStack *stack = getStack())
        if (LRCard *card = stack->getCurrentCard())
            card->redraw(card->getRect(), true);
}
