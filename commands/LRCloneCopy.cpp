/*
 * Runs clone, copy, cut and paste. Objects are named by chunks linked through next; each is looked
 * up at run time with errors suppressed, and the command then adds an error of its own. Clone
 * duplicates in place and copy with a destination duplicates into the target, while the other
 * forms use the clipboard or, for copy and cut without chunks, whatever is selected. The long id
 * of a new object goes into "it". Changes to the default stack or to error reporting are brief and
 * must be undone on each way out.
 */
#include "commands/LRCloneCopy.h"

#include "controls/LRControl.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "images/LRImage.h"
#include "fields/LRField.h"
#include "fields/LRTextClipboard.h"
#include "objects/LRClipboardData.h"
#include "objects/LRObjectKinds.h"
#include "objects/LRSelection.h"
#include "objects/LRDispatch.h"
#include "objects/LRObject.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

namespace {

// The controls whose classes can be copied and placed so far.
bool isCopyBuilt(LRChunkType type)
{
    return type == CT_BUTTON || type == CT_FIELD || type == CT_IMAGE || type == CT_GROUP;
}

bool isCopiedControl(LRChunkType type)
{
    // The kinds listed here but not in isCopyBuilt are scrollbar, player, graphic and EPS; clone
    // and copy pass those to LRStatement::exec instead of copying them.
    return type == CT_BUTTON || type == CT_FIELD || type == CT_SCROLLBAR || type == CT_PLAYER ||
           type == CT_IMAGE || type == CT_GRAPHIC || type == CT_EPS || type == CT_GROUP;
}

// The long id of the object into "it".
LRExecStatus putLongId(LRExecContext &ctxt, LRObject *object, LRVariableRef *it)
{
    // The id is read into a context of its own, so the caller's value is not overwritten.
    LRExecContext id(ctxt);
    object->getProperty(0, P_LONG_ID, id, LRStringRef(), false);
    return it->set(id, false);
}

LRObject *resolve(LRChunk *chunk, LRExecContext &ctxt)
{
    uint32_t cardId = 0;
    return resolveObject(chunk, ctxt, cardId);
}

// Empties the clipboard and puts a copy of each listed card or control
// there, deleting it after with cut set; false when one is not found, of
// another kind or cannot be deleted.
bool toClipboard(LRChunk *objects, LRExecContext &ctxt, bool cut)
{
    // Text of a field goes with its styles.
    if (objects->next == nullptr && objects->designatesRange())
        return copyFieldText(objects, ctxt, cut);
    // Cleared once, before the loop, so the listed objects gather there together. A failure
    // partway returns at once: objects handled earlier stay on the clipboard and, with cut set,
    // are already deleted.
    LRclipboarddata->clear();
    for (LRChunk *chunk = objects; chunk != nullptr; chunk = chunk->next) {
        LRObject *source = resolve(chunk, ctxt);
        LRChunkType type = source != nullptr ? source->getType() : CT_UNDEFINED;
        // The home stack cannot be cut.
        if (cut && type == CT_STACK && LRdispatcher != nullptr && source == LRdispatcher->getHomeStack())
            return false;
        bool clip = isClipKind(type);
        // The order of these tests matters: add is reached only for kinds that can be copied, and
        // del only after add has succeeded, so an object that was not copied is not deleted.
        if ((type != CT_CARD && type != CT_STACK && !clip && !isCopyBuilt(type)) ||
            !LRclipboarddata->add(source) ||
            (cut && chunk->del(ctxt) != ES_NORMAL))
            return false;
    }
    return true;
}

} // namespace

LRObject *resolveObject(LRChunk *chunk, LRExecContext &ctxt, uint32_t &cardId)
{
    LRObject *found = nullptr;
    cardId = 0;
    // Suppressing and allowing must stay paired, so the status is kept in a variable and tested
    // only after errors are allowed again.
    LRlockstate.suppressErrors();
    LRExecStatus stat = chunk->getObject(ctxt, found, cardId, false);
    LRlockstate.allowErrors();
    return stat == ES_NORMAL ? found : nullptr;
}

void parseChunkList(LRScanner &sp, LRChunk *&list)
{
    // Remembers where the list began, so a failed parse can be undone and the caller continues as
    // if no objects had been named.
    LRScanner start(sp);
    // Points at the link to fill next: first the caller's list, then the next field of the newest
    // chunk. The chunks thus keep their written order with no special case for the first.
    LRChunk **tail = &list;
    LRlockstate.suppressErrors();
    bool parsed = true;
    LRCharClass cls;
    // Takes one token just to learn whether the line goes on; it is handed back for the chunk to
    // read.
    if (sp.next(cls) != PS_NORMAL) {
        parsed = false;
    } else {
        sp.backup();
        for (;;) {
            // The chunk is linked in before it is parsed, so deleteChunkList also frees one whose
            // parse fails.
            LRChunk *chunk = new LRChunk(false);
            *tail = chunk;
            tail = &chunk->next;
            if (chunk->parse(sp, false) != PS_NORMAL) {
                parsed = false;
                break;
            }
            // No "and" ends the list normally, but a chunk that fails after an "and" discards the
            // whole list, including those already read.
            if (!LRStatement::skipWord(sp, "and"))
                break;
        }
    }
    LRlockstate.allowErrors();
    if (!parsed) {
        deleteChunkList(list);
        sp.restore(start);
    }
}

void deleteChunkList(LRChunk *&list)
{
    while (list != nullptr) {
        // Read before the delete because the link lives in the chunk being freed. The list ends up
        // null, so calling this twice does no harm.
        LRChunk *next = list->next;
        delete list;
        list = next;
    }
}

LRClone::~LRClone()
{
    delete object;
    delete name;
    delete it;
}

LRParseStatus LRClone::parse(LRScanner &sp)
{
    setPosition(sp);
    object = new LRChunk(false);
    if (object->parse(sp, false) != PS_NORMAL)
        return fail(E_CLONE_BAD_OBJECT, sp);
    // Without "as" the name stays null and exec leaves the copy's name alone.
    if (sp.skipToken(KT_MAIN, TT_PREP, PT_AS) == PS_NORMAL &&
        sp.parseExpression(false, true, name) != PS_NORMAL)
        return fail(E_CLONE_BAD_NAME, sp);
    return getItVariable(sp, it);
}

LRObject *LRClone::makeCopy(LRExecContext &ctxt, LRObject *source, LRExecStatus &stat)
{
    // Covers the error returns below. A successful copy of a stack, card or control may leave this
    // value too, as exec looks at it only when the result is null.
    stat = ES_ERROR;
    LRStack *stack = source->getStack();
    LRChunkType type = source->getType();
    if (type == CT_STACK) {
        LRStack *copy = new LRStack(*static_cast<LRStack *>(source));
        // A stack named "Main" gives "Copy of Main"; an "as" name replaces this later in exec.
        copy->setName("Copy of " + source->getName());
        if (LRdispatcher != nullptr)
            LRdispatcher->appendStack(copy);
        return copy;
    }
    if (type == CT_CARD) {
        LRStack *into = LRdefaultstack;
        // The card goes to the default stack, which need not be the one it came from. When a
        // default stack is set, the test applies to the stack that will receive the card.
        if ((into == stack && stack->isCantModify()) || (into != stack && into != nullptr && into->isCantModify())) {
            fail(E_CLONE_CANT_MODIFY);
            return nullptr;
        }
        // Between two stacks, each one that is protected must also be unlocked. Within a single
        // stack no such test is made.
        if (into != stack && into != nullptr &&
            ((stack->isProtected() && !stack->isUnlocked()) || (into->isProtected() && !into->isUnlocked()))) {
            fail(E_CLONE_PROTECTED);
            return nullptr;
        }
        return (into != nullptr ? into : stack)->cloneCard(static_cast<LRCard *>(source));
    }
    // Other kinds are not duplicated: exec receives the original and puts its id into "it".
    if (!isCopiedControl(type)) {
        stat = ES_NORMAL;
        return source;
    }
    if (type == CT_GROUP && stack != nullptr && stack->isEditingBackground()) {
        fail(E_CLONE_PROTECTED);
        return nullptr;
    }
    if (stack != nullptr && stack->isCantModify()) {
        fail(E_CLONE_CANT_MODIFY);
        return nullptr;
    }
    // Groups and the controls whose classes are not complete cannot be
    // placed as copies yet.
    if (!isCopyBuilt(type)) {
        stat = LRStatement::exec(ctxt);
        return nullptr;
    }
    return static_cast<LRControl *>(source)->clone(true, PLACE_OFFSET);
}

LRExecStatus LRClone::exec(LRExecContext &ctxt)
{
    LRObject *source = resolve(object, ctxt);
    if (source == nullptr)
        return fail(E_CLONE_NOT_FOUND);
    LRStack *oldDefault = LRdefaultstack;
    LRExecStatus stat;
    LRObject *copy = makeCopy(ctxt, source, stat);
    if (copy == nullptr)
        return stat;
    // A cloned stack is the default stack while the name is evaluated and the id is read; both
    // returns below put the old one back.
    if (copy->getType() == CT_STACK)
        LRmainloop.setDefaultStack(static_cast<LRStack *>(copy));
    if (name != nullptr) {
        LRExecContext value(ctxt);
        if (name->eval(value) != ES_NORMAL || value.format == VF_ARRAY) {
            LRmainloop.setDefaultStack(oldDefault);
            return fail(E_CLONE_NAME);
        }
        // setName takes text, so a number is converted first and an undefined value becomes an
        // empty name. Arrays were refused above.
        if (value.format == VF_NUMBER)
            value.numberToText();
        copy->setName(value.format == VF_UNDEFINED ? std::string_view() : value.text.view());
    }
    stat = putLongId(ctxt, copy, it);
    LRmainloop.setDefaultStack(oldDefault);
    return stat;
}

LRCopy::~LRCopy()
{
    deleteChunkList(objects);
    delete destination;
    delete it;
}

LRParseStatus LRCopy::parse(LRScanner &sp)
{
    setPosition(sp);
    // A list that is empty or does not parse leaves objects null, which exec takes to mean the
    // selection.
    parseChunkList(sp, objects);
    if (sp.skipToken(KT_MAIN, TT_TO, PT_TO) == PS_NORMAL) {
        destination = new LRChunk(false);
        if (destination->parse(sp, false) != PS_NORMAL)
            return fail(E_COPY_BAD_DEST, sp);
    }
    return getItVariable(sp, it);
}

LRExecStatus LRCopy::copyTo(LRExecContext &ctxt)
{
    LRObject *target = resolve(destination, ctxt);
    if (target == nullptr)
        return fail(E_COPY_NO_DEST);
    // Each source is looked up when its turn comes. The first failure ends the command, and copies
    // already made stay.
    for (LRChunk *chunk = objects; chunk != nullptr; chunk = chunk->next) {
        LRObject *source = resolve(chunk, ctxt);
        if (source == nullptr)
            return fail(E_COPY_FAILED);
        LRStack *stack = source->getStack();
        // This is reported through the result rather than as an error, so the script goes on, but
        // the remaining objects are skipped.
        if (stack != nullptr && stack->isProtected() && !stack->isUnlocked()) {
            LRresult->setText(LRStringRef("can't cut object (stack is password protected)"));
            return ES_NORMAL;
        }
        LRChunkType type = source->getType();
        LRObject *copy = nullptr;
        if (type == CT_CARD) {
            if (target->getType() != CT_STACK)
                return fail(E_COPY_WRONG_DEST);
            LRStack *into = static_cast<LRStack *>(target);
            LRStack *oldDefault = LRdefaultstack;
            // The target is the default stack only during cloneCard, and the old one returns
            // before the null test below can leave.
            LRmainloop.setDefaultStack(into);
            copy = into->cloneCard(static_cast<LRCard *>(source));
            LRmainloop.setDefaultStack(oldDefault);
        } else if (isCopyBuilt(type)) {
            LRChunkType where = target->getType();
            if (where != CT_CARD && where != CT_GROUP && where != CT_STACK)
                return fail(E_COPY_WRONG_DEST);
            copy = copyControlInto(static_cast<LRControl *>(source), target);
        } else if (isCopiedControl(type)) {
            return LRStatement::exec(ctxt); // these classes cannot be copied yet
        } else if (isClipKind(type)) {
            if (target->getType() != CT_STACK)
                return fail(E_COPY_WRONG_DEST);
            copy = static_cast<LRStack *>(target)->addClipCopy(source);
        } else if (type == CT_STACK && target->getType() != CT_STACK) {
            return fail(E_COPY_WRONG_DEST);
        } else {
            // A stack copied to a stack ends here, as do the kinds no branch above accepts.
            return fail(E_COPY_KIND);
        }
        if (copy == nullptr)
            return fail(E_COPY_FAILED);
        // Set on each pass, so after several objects "it" holds the id of the last copy.
        if (putLongId(ctxt, copy, it) != ES_NORMAL)
            return ES_ERROR;
    }
    return ES_NORMAL;
}

LRExecStatus LRCopy::exec(LRExecContext &ctxt)
{
    // Without objects the selection is copied: the active field's text,
    // else the selected objects.
    if (objects == nullptr) {
        // The order is a preference: the painted selection, then the active field, then the
        // selected objects, and only the first that applies is copied. With none of them the
        // command still succeeds.
        if (editPaintSelection(PE_COPY))
            return ES_NORMAL;
        if (LRactivefield != nullptr)
            LRactivefield->copySelection();
        else if (LRselection != nullptr)
            LRselection->copy();
        return ES_NORMAL;
    }
    if (destination != nullptr)
        return copyTo(ctxt);
    return toClipboard(objects, ctxt, false) ? ES_NORMAL : fail(E_COPY_FAILED);
}

LRChunkListStatement::~LRChunkListStatement()
{
    deleteChunkList(objects);
}

LRParseStatus LRChunkListStatement::parse(LRScanner &sp)
{
    setPosition(sp);
    // Text that is no object list is not an error here: the scanner is put back and objects stays
    // null.
    parseChunkList(sp, objects);
    return PS_NORMAL;
}

LRExecStatus LRCut::exec(LRExecContext &ctxt)
{
    if (objects == nullptr) {
        // Same preference as in copy, so both commands act on the same selection.
        if (editPaintSelection(PE_CUT))
            return ES_NORMAL;
        if (LRactivefield != nullptr)
            LRactivefield->cutSelection();
        else if (LRselection != nullptr)
            LRselection->cut();
        return ES_NORMAL;
    }
    return toClipboard(objects, ctxt, true) ? ES_NORMAL : fail(E_CUT_FAILED);
}

LRPaste::~LRPaste()
{
    delete it;
}

LRParseStatus LRPaste::parse(LRScanner &sp)
{
    setPosition(sp);
    return getItVariable(sp, it);
}

LRExecStatus LRPaste::exec(LRExecContext &ctxt)
{
    // Stays null when the paste yields no object to name, and "it" is then left as it was.
    LRObject *pasted = nullptr;
    // A picture pastes into the image being painted.
    if (editPaintSelection(PE_PASTE)) {
        LRresult->clear(false);
        return ES_NORMAL;
    }
    // A failed paste is no script error; the script sees it in the result, which a successful
    // paste clears.
    if (LRclipboarddata == nullptr || !LRclipboarddata->paste(&pasted)) {
        LRresult->setText(LRStringRef("can't paste (empty clipboard or locked destination)"));
        return ES_NORMAL;
    }
    LRresult->clear(false);
    return pasted != nullptr ? putLongId(ctxt, pasted, it) : ES_NORMAL;
}
