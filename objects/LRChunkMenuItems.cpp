// The state of what a chunk designates for the enable, disable, hilite and
// unhilite commands: a whole object's disabled or hilite property, or the
// markup of one menu item (a line of a button's text).
#include <string>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "objects/LRObject.h"
#include "script/LRPropertyList.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"

namespace {

// The item's text with the command's change; unchanged when its markup
// has no place for it.
std::string markedItem(std::string item, int which, bool value)
{
    bool disabled = !item.empty() && item[0] == '(';
    if (which == P_DISABLED) {
        if (value && !disabled)
            item.insert(item.begin(), '(');
        else if (!value && disabled)
            item.erase(item.begin());
        return item;
    }
    size_t mark = disabled ? 1 : 0;
    if (item.size() < mark + 2 || item[mark] != '!')
        return item;
    char &c = item[mark + 1];
    if (value)
        c = c == 'n' ? 'c' : c == 'u' ? 'r' : c;
    else
        c = c == 'c' ? 'n' : c == 'r' ? 'u' : c;
    return item;
}

} // namespace

LRExecStatus LRChunk::changeMenuItemState(LRExecContext &ctxt, int which, bool value)
{
    LRExecContext scratch(ctxt);
    LRObject *found = nullptr;
    uint32_t cardId = 0;
    if (getObject(scratch, found, cardId, true) != ES_NORMAL || found == nullptr)
        return execFailure(E_CHUNK_NO_OBJECT, line, column);
    if (!hasTextParts()) {
        const char *truth = value ? "true" : "false";
        scratch.copyText(truth, uint32_t(strlen(truth)));
        if (found->setProperty(cardId, which, scratch, LRStringRef(), LRStringRef(), false) != ES_NORMAL)
            return fail(E_CHUNK_OBJECT_REFUSED);
        return ES_NORMAL;
    }
    if (found->getType() != CT_BUTTON)
        return execFailure(E_CHUNK_NOT_TEXT_OBJECT, line, column);
    if (found->getProperty(cardId, P_TEXT, scratch, LRStringRef(), false) != ES_NORMAL)
        return fail(E_CHUNK_OBJECT_REFUSED);
    std::string text(scratch.text.view());
    uint32_t start = 0, end = 0;
    if (mark(scratch, start, end, false, false) != ES_NORMAL)
        return ES_ERROR;
    if (start > end || end > text.size())
        return ES_NORMAL;
    std::string item = markedItem(text.substr(start, end - start), which, value);
    text.replace(start, end - start, item);
    scratch.copyText(text.data(), uint32_t(text.size()));
    if (found->setProperty(cardId, P_TEXT, scratch, LRStringRef(), LRStringRef(), false) != ES_NORMAL)
        return fail(E_CHUNK_OBJECT_REFUSED);
    return ES_NORMAL;
}
