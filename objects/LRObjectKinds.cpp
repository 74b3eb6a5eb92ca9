// Creation, templates and record dispatch made from the list of object
// kinds; the one place that knows every object class.
#include "objects/LRObjectKinds.h"

#include <memory>

#include "controls/LRButton.h"
#include "controls/LRColorPalette.h"
#include "controls/LRControl.h"
#include "controls/LREPS.h"
#include "controls/LRGraphic.h"
#include "controls/LRScrollbar.h"
#include "fields/LRField.h"
#include "images/LRImage.h"
#include "images/LRMagnifier.h"
#include "media/LRAudioClip.h"
#include "media/LRPlayer.h"
#include "media/LRVideoClip.h"
#include "stacks/LRCard.h"
#include "stacks/LRGroup.h"
#include "stacks/LRStack.h"

namespace {

// Controls, and only controls, are held in control lists.
#define LR_CHECK_KIND_CLASS(type, Class, tag, place, templ, function, reset)                       \
    static_assert(std::is_base_of_v<LRControl, Class> == (place == KP_CONTROL));                   \
    static_assert(std::is_base_of_v<LRObject, Class> && std::is_copy_constructible_v<Class>);
// Checks each kind in the list while compiling. The base class test backs the cast in
// newControlOfKind, and the copy test backs copyOrNew.
LR_OBJECT_KINDS(LR_CHECK_KIND_CLASS)
#undef LR_CHECK_KIND_CLASS

template <class T> T *copyOrNew(T *prototype)
{
    return prototype != nullptr ? new T(*prototype) : new T;
}

// Deletes the old template, so a pointer got earlier from templateOfKind must not be used
// afterwards.
template <class T> void renew(T *&prototype)
{
    delete prototype;
    prototype = new T;
}
// Chosen for kinds whose list entry gives nullptr as the template, since a literal cannot bind to
// a pointer reference. Such kinds have nothing to renew.
void renew(std::nullptr_t) {}

template <class T> void forget(T *&prototype)
{
    delete prototype;
    prototype = nullptr;
}
void forget(std::nullptr_t) {}

template <class T, LRKindPlace place>
int loadRecord(LRObject *owner, LRStream *stream, const char *version, LRObject *&made)
{
    if constexpr (place == KP_STACK) {
        // Stack records carry their protection and substacks: the stack
        // reads them itself.
        return LR_NOT_A_RECORD;
    } else {
        // The pointer owns the object until load returns 0. On any other result the half-loaded
        // object is deleted and made stays null.
        auto object = std::make_unique<T>();
        object->setOwner(owner);
        int r = object->load(stream, version);
        if (r == 0)
            made = object.release();
        return r;
    }
}

} // namespace

// The new object starts as a copy of its kind's template, or with the class defaults when there is
// none. The caller owns it; an unknown type gives null.
LRObject *newObjectOfKind(LRChunkType type)
{
    switch (type) {
#define LR_NEW_OF_KIND(type, Class, tag, place, templ, function, reset)                            \
    case type: return copyOrNew<Class>(templ);
        LR_OBJECT_KINDS(LR_NEW_OF_KIND)
#undef LR_NEW_OF_KIND
    default: return nullptr;
    }
}

LRControl *newControlOfKind(LRChunkType type)
{
    const LRObjectKind *kind = findObjectKind(type);
    if (kind == nullptr || kind->place != KP_CONTROL)
        return nullptr;
    // The cast is sound because the place was tested above and only classes derived from LRControl
    // may have that place.
    return static_cast<LRControl *>(newObjectOfKind(type));
}

// Returns the template itself, not a copy, so changes made through it show in objects created
// later.
LRObject *templateOfKind(LRChunkType type)
{
    switch (type) {
#define LR_TEMPLATE_OF_KIND(type, Class, tag, place, templ, function, reset)                       \
    case type: return templ;
        LR_OBJECT_KINDS(LR_TEMPLATE_OF_KIND)
#undef LR_TEMPLATE_OF_KIND
    default: return nullptr;
    }
}

void resetTemplate(LRChunkType type)
{
    switch (type) {
#define LR_RESET_KIND(type, Class, tag, place, templ, function, reset)                             \
    case type: renew(templ); break;
        LR_OBJECT_KINDS(LR_RESET_KIND)
#undef LR_RESET_KIND
    default: break;
    }
}

// May run again: renew deletes a template that already exists before making the new one.
void makeTemplates()
{
#define LR_MAKE_TEMPLATE(type, Class, tag, place, templ, function, reset) renew(templ);
    LR_OBJECT_KINDS(LR_MAKE_TEMPLATE)
#undef LR_MAKE_TEMPLATE
}

// forget also clears each pointer, so objects made after this get the class defaults.
void freeTemplates()
{
#define LR_FREE_TEMPLATE(type, Class, tag, place, templ, function, reset) forget(templ);
    LR_OBJECT_KINDS(LR_FREE_TEMPLATE)
#undef LR_FREE_TEMPLATE
}

// Reads one record whose tag is already known. The places argument is a mask of the places the
// caller accepts. A tag that is unknown or not accepted gives LR_NOT_A_RECORD before anything is
// read here; otherwise the result is that of load, and made is set only when it is 0.
int loadObjectRecord(uint8_t tag, unsigned places, LRObject *owner, LRStream *stream,
                     const char *version, LRObject *&made)
{
    made = nullptr;
    const LRObjectKind *kind = findObjectKindByTag(tag);
    if (kind == nullptr || (kind->place & places) == 0)
        return LR_NOT_A_RECORD;
    switch (kind->type) {
#define LR_LOAD_KIND(type, Class, tag, place, templ, function, reset)                              \
    case type: return loadRecord<Class, place>(owner, stream, version, made);
        LR_OBJECT_KINDS(LR_LOAD_KIND)
#undef LR_LOAD_KIND
    default: return LR_NOT_A_RECORD;
    }
}
