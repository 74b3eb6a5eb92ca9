// The property operations of a chunk: they resolve the designated object
// and hand the property to it.
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "objects/LRObject.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"

namespace {

constexpr int kNotATextObject = 65;
constexpr int kNoObject = 77;
constexpr int kObjectRefused = 90;

} // namespace

// Resolves the object on a scratch context, so that the value (or the
// custom property's name) in the caller's context stays as it is. Text
// ranges name properties of field runs, which only fields have.
static LRExecStatus resolve(LRChunk &chunk, LRExecContext &ctxt, LRObject *&found, uint32_t &cardId)
{
    LRExecContext scratch(ctxt);
    if (chunk.getObject(scratch, found, cardId, true) != ES_NORMAL || found == nullptr) {
        LRexecerrors->addAt(kNoObject, chunk.line, chunk.column);
        return ES_ERROR;
    }
    if (chunk.hasTextParts()) {
        // Fields and their text runs are not built yet.
        LRexecerrors->addAt(kNotATextObject, chunk.line, chunk.column);
        return ES_ERROR;
    }
    return ES_NORMAL;
}

LRExecStatus LRChunk::getProperty(int which, LRExecContext &ctxt, LRStringRef index, bool effective)
{
    LRObject *found;
    uint32_t cardId;
    if (resolve(*this, ctxt, found, cardId) != ES_NORMAL)
        return ES_ERROR;
    if (found->getProperty(cardId, which, ctxt, index, effective) != ES_NORMAL) {
        LRexecerrors->addAt(kObjectRefused, line, column);
        return ES_ERROR;
    }
    return ES_NORMAL;
}

LRExecStatus LRChunk::setProperty(int which, LRExecContext &ctxt, LRStringRef index,
                                  LRStringRef name, bool effective)
{
    LRObject *found;
    uint32_t cardId;
    if (resolve(*this, ctxt, found, cardId) != ES_NORMAL)
        return ES_ERROR;
    if (found->setProperty(cardId, which, ctxt, name, index, effective) != ES_NORMAL) {
        LRexecerrors->addAt(kObjectRefused, line, column);
        return ES_ERROR;
    }
    return ES_NORMAL;
}
