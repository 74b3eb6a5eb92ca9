// New controls copied from the template object of their kind.
#include "controls/LRButton.h"
#include "controls/LRControl.h"
#include "controls/LREPS.h"
#include "controls/LRGraphic.h"
#include "controls/LRScrollbar.h"
#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "images/LRImage.h"
#include "media/LRPlayer.h"

namespace {

// The result is a new heap object either way: a copy of the template when there is one, a
// default-constructed T when the pointer is null.
template <class T> LRControl *copyOf(T *prototype)
{
    return prototype != nullptr ? new T(*prototype) : new T;
}

} // namespace

LRControl *newControlFromTemplate(int type)
{
    switch (type) {
    case CT_FIELD: return copyOf(LRtemplatefield);
    case CT_EPS: return copyOf(LRtemplateeps);
    case CT_IMAGE: return copyOf(LRtemplateimage);
    case CT_SCROLLBAR: return copyOf(LRtemplatescrollbar);
    case CT_GRAPHIC: return copyOf(LRtemplategraphic);
    case CT_PLAYER: return copyOf(LRtemplateplayer);
    // Not only the button type lands here: a type with no case above also yields a button rather
    // than null.
    default: return copyOf(LRtemplatebutton);
    }
}
