// The kinds of object, one row each: its chunk type, its class, the tag
// its stack-file record opens with, where its objects are held, its
// template object, and the words that name the template (the template
// function and the target of reset). New objects ("a copy of the template,
// or a fresh one"), the templates and the stack-file reader's dispatch
// from tag to class are all made from this list, so the interpreter and
// the commands create and find objects of a kind through it.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/LRGlobals.h"
#include "objects/LRObject.h"
#include "stacks/LRRecordTags.h"
#include "system/LRBinary.h"

class LRControl;
struct LRStream;

// Where the objects of a kind are held, and so where their records may be
// read: a mask of these.
enum LRKindPlace : uint8_t {
    KP_STACK = 0x1,   // main stacks and substacks
    KP_CARD = 0x2,    // a stack's cards
    KP_CLIP = 0x4,    // a stack's audio and video clips
    KP_CONTROL = 0x8, // controls, on cards and in groups
};

// The word of a kind with no template.
inline constexpr int LR_NO_TEMPLATE_WORD = -1;

// X(chunk type, class, record tag, place, template object, template
// function, reset word); a kind with no template has nullptr and
// LR_NO_TEMPLATE_WORD there.
#define LR_OBJECT_KINDS(X)                                                                         \
    X(CT_STACK, LRStack, TAG_STACK, KP_STACK, LRtemplatestack, F_TEMPLATE_STACK, RT_STACK)         \
    X(CT_AUDIO_CLIP, LRAudioClip, TAG_AUDIO_CLIP, KP_CLIP, LRtemplateaudioclip,                    \
      F_TEMPLATE_AUDIO_CLIP, RT_AUDIO_CLIP)                                                        \
    X(CT_VIDEO_CLIP, LRVideoClip, TAG_VIDEO_CLIP, KP_CLIP, LRtemplatevideoclip,                    \
      F_TEMPLATE_VIDEO_CLIP, RT_VIDEO_CLIP)                                                        \
    X(CT_CARD, LRCard, TAG_CARD, KP_CARD, LRtemplatecard, F_TEMPLATE_CARD, RT_CARD)                \
    X(CT_GROUP, LRGroup, TAG_GROUP, KP_CONTROL, LRtemplategroup, F_TEMPLATE_GROUP, RT_GROUP)       \
    X(CT_BUTTON, LRButton, TAG_BUTTON, KP_CONTROL, LRtemplatebutton, F_TEMPLATE_BUTTON, RT_BUTTON) \
    X(CT_SCROLLBAR, LRScrollbar, TAG_SCROLLBAR, KP_CONTROL, LRtemplatescrollbar,                   \
      F_TEMPLATE_SCROLLBAR, RT_SCROLLBAR)                                                          \
    X(CT_PLAYER, LRPlayer, TAG_PLAYER, KP_CONTROL, LRtemplateplayer, F_TEMPLATE_PLAYER, RT_PLAYER) \
    X(CT_IMAGE, LRImage, TAG_IMAGE, KP_CONTROL, LRtemplateimage, F_TEMPLATE_IMAGE, RT_IMAGE)       \
    X(CT_GRAPHIC, LRGraphic, TAG_GRAPHIC, KP_CONTROL, LRtemplategraphic, F_TEMPLATE_GRAPHIC,       \
      RT_GRAPHIC)                                                                                  \
    X(CT_EPS, LREPS, TAG_EPS, KP_CONTROL, LRtemplateeps, F_TEMPLATE_EPS, RT_EPS)                   \
    X(CT_MAGNIFIER, LRMagnifier, TAG_MAGNIFIER, KP_CONTROL, nullptr, LR_NO_TEMPLATE_WORD,          \
      LR_NO_TEMPLATE_WORD)                                                                         \
    X(CT_COLOR_PALETTE, LRColorPalette, TAG_COLOR_PALETTE, KP_CONTROL, nullptr,                    \
      LR_NO_TEMPLATE_WORD, LR_NO_TEMPLATE_WORD)                                                    \
    X(CT_FIELD, LRField, TAG_FIELD, KP_CONTROL, LRtemplatefield, F_TEMPLATE_FIELD, RT_FIELD)

// What a kind's row says that needs no class.
struct LRObjectKind {
    LRChunkType type;
    LRRecordTag tag;
    LRKindPlace place;
    bool hasTemplate;
};

#define LR_OBJECT_KIND_ROW(type, Class, tag, place, templ, function, reset)                        \
    LRObjectKind{type, tag, place, !std::is_same_v<std::decay_t<decltype(templ)>, std::nullptr_t>},
inline constexpr LRObjectKind kObjectKinds[] = {LR_OBJECT_KINDS(LR_OBJECT_KIND_ROW)};
#undef LR_OBJECT_KIND_ROW

// The row of a chunk type, or none for a type that is no kind of object.
constexpr const LRObjectKind *findObjectKind(int type)
{
    for (const LRObjectKind &kind : kObjectKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

// The row whose records open with the tag, or none.
constexpr const LRObjectKind *findObjectKindByTag(int tag)
{
    for (const LRObjectKind &kind : kObjectKinds)
        if (kind.tag == tag)
            return &kind;
    return nullptr;
}

// The place of the kind of an object's type, 0 for a type of no kind;
// found by index.
inline constexpr auto kKindPlaces = [] {
    struct Places {
        uint8_t of[CT_TYPES + 1]{};
    } places;
    for (const LRObjectKind &kind : kObjectKinds)
        places.of[kind.type] = kind.place;
    return places;
}();
constexpr unsigned kindPlace(int type)
{
    return type >= 0 && type <= CT_TYPES ? kKindPlaces.of[type] : 0;
}
constexpr bool isControlKind(int type) { return kindPlace(type) == KP_CONTROL; }
constexpr bool isClipKind(int type) { return kindPlace(type) == KP_CLIP; }

// The chunk type a word of a kind's row names (its template function or
// its reset word, as a table made from the list pairs them), or CT_UNDEFINED.
struct LRKindWord {
    int word;
    LRChunkType type;
};
template <size_t N> constexpr LRChunkType kindOfWord(const LRKindWord (&words)[N], int word)
{
    for (const LRKindWord &w : words)
        if (w.word == word && word != LR_NO_TEMPLATE_WORD)
            return w.type;
    return CT_UNDEFINED;
}
// Whether every word from first to last names a kind.
template <size_t N> constexpr bool everyWordNamesAKind(const LRKindWord (&words)[N], int first, int last)
{
    for (int word = first; word <= last; word++)
        if (kindOfWord(words, word) == CT_UNDEFINED)
            return false;
    return true;
}

// Things the readers and the chunk code rely on: each type and tag names
// one kind; the stack, clips and cards come at or before CT_CARD and the
// controls after it, the clips running CT_AUDIO_CLIP to CT_VIDEO_CLIP and
// the controls other than the group within CT_LAYER to CT_FIELD (the
// chunk's object part).
constexpr bool objectKindsAreSound()
{
    for (const LRObjectKind &kind : kObjectKinds) {
        if (findObjectKind(kind.type) != &kind || findObjectKindByTag(kind.tag) != &kind)
            return false;
        bool control = kind.place == KP_CONTROL;
        if (control != (kind.type > CT_CARD))
            return false;
        if (control && kind.type != CT_GROUP && (kind.type < CT_LAYER || kind.type > CT_FIELD))
            return false;
        if ((kind.place == KP_CLIP) != (kind.type >= CT_AUDIO_CLIP && kind.type <= CT_VIDEO_CLIP))
            return false;
    }
    return true;
}
static_assert(objectKindsAreSound());

// A new object of the kind: a copy of its template, or a fresh one when
// it has none (yet); none for a type that is no kind. It has no owner and
// keeps the template's id (callers give it its own).
LRObject *newObjectOfKind(LRChunkType type);
// The same for a control kind; none for the other kinds.
LRControl *newControlOfKind(LRChunkType type);

// The chunk type of a class of the list.
template <class T> struct LRKindOf;
#define LR_OBJECT_KIND_OF(type, Class, tag, place, templ, function, reset)                         \
    class Class;                                                                                   \
    template <> struct LRKindOf<Class> {                                                           \
        static constexpr LRChunkType kind = type;                                                  \
    };
LR_OBJECT_KINDS(LR_OBJECT_KIND_OF)
#undef LR_OBJECT_KIND_OF

// A new object of a class of the list, from its template as above.
template <class T> T *newFromTemplate()
{
    return static_cast<T *>(newObjectOfKind(LRKindOf<T>::kind));
}

// The template object of the kind, or none.
LRObject *templateOfKind(LRChunkType type);
// Replaces the kind's template with a fresh object ("reset").
void resetTemplate(LRChunkType type);
// Gives every kind that has a template a fresh one (start-up), and frees
// them all (close-down).
void makeTemplates();
void freeTemplates();

// Reads the record the tag opens (the tag already read) as a new object
// owned by the owner, when the tag is that of a kind whose place is in
// places: 0 with the object, LR_NOT_A_RECORD for any other tag, else the
// stream status. Stacks are read by the stack itself.
int loadObjectRecord(uint8_t tag, unsigned places, LRObject *owner, LRStream *stream,
                     const char *version, LRObject *&made);
