/*
 * Parses and runs the script commands that make and remove objects, folders, aliases, files, URLs
 * and variables. Parsing stores the operand in whichever members belong to the form found, and
 * exec picks the form by testing those members, so the order of its tests matters. A new object
 * starts as a copy of its template, is given its owner and place, and then passes through one
 * shared step that names it and puts its long id into "it". File operations that fail at the
 * system level are told in the result and do not stop the script.
 */
#include "commands/LRCreateDelete.h"

#include "controls/LRButton.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "images/LRImage.h"
#include "media/LRPlayer.h"
#include "objects/LRClipboardData.h"
#include "objects/LRDispatch.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRObjectKinds.h"
#include "objects/LRSelection.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRHandler.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"
#include "stacks/LRCard.h"
#include "stacks/LRCardRefWalk.h"
#include "stacks/LRControlRef.h"
#include "stacks/LRGroup.h"
#include "stacks/LRStack.h"
#include "system/LRFiles.h"
#include "system/LRResources.h"
#include "system/LRStreamTables.h"
#include "system/LRUrl.h"

namespace {

// Stacks, cards and the controls that have templates; "background" makes a
// group and "menu" a button. Clips come by import.
bool isCreatable(int kind)
{
    // These two words are accepted before the table is asked, since exec turns them into a group
    // and a button.
    if (kind == CT_BACKGROUND || kind == CT_MENU)
        return true;
    // A kind without a row in the table cannot be created.
    const LRObjectKind *row = findObjectKind(kind);
    return row != nullptr && row->hasTemplate && row->place != KP_CLIP;
}

// A new card from the template card that shares the current card's
// background groups.
LRCard *newCard(LRStack *stack)
{
    // Only the ids of the background groups are added, so both cards refer to the same groups.
    // Other controls of the current card are left out, and a stack without a current card gives a
    // card without groups.
    LRCard *card = newFromTemplate<LRCard>();
    card->setId(0);
    if (LRCard *current = stack->getCurrentCard()) {
        LRCardRefWalk walk(current);
        for (LRControlRef *r : cardRefList(current->getRefs()))
            if (isBackgroundGroup(r->getControl()))
                card->addControlId(r->getId());
    }
    return card;
}

// A new control from the template of its kind on the current card of the
// stack, or inside the group; the message that announces it is sent.
LRControl *newControl(int kind, LRStack *stack, LRGroup *group, bool visible)
{
    LRControl *control = newControlOfKind(LRChunkType(kind));
    // The flag is cleared before the control is attached, so it does not arrive on the card
    // visible.
    if (!visible)
        control->setFlag(F_VISIBLE, false);
    // The id comes from the stack even when a group becomes the owner.
    control->setId(stack->newId());
    control->setOwner(group != nullptr ? static_cast<LRObject *>(group) : stack);
    control->attach(PLACE_CENTERED);
    return control;
}

// A new empty group from the template group on the current card, or
// inside the group; "newGroup" is sent.
LRControl *newGroup(LRStack *stack, LRGroup *group, bool visible)
{
    // Same order as in newControl: visibility, id and owner are settled before the group is
    // attached.
    LRGroup *made = newFromTemplate<LRGroup>();
    if (!visible)
        made->setFlag(F_VISIBLE, false);
    made->setId(stack->newId());
    made->setOwner(group != nullptr ? static_cast<LRObject *>(group) : stack);
    made->attach(PLACE_CENTERED);
    return made;
}

} // namespace

// A member stays null until parse reaches its part, so a statement whose parse stopped halfway can
// be deleted like a complete one.
LRCreate::~LRCreate()
{
    delete name;
    delete container;
    delete it;
    delete folder;
    delete target;
}

// Tries the folder form, then the alias form, then the creatable kinds. Members are filled as soon
// as their part is read, and an early error return leaves them to the destructor.
LRParseStatus LRCreate::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.skipToken(KT_MAIN, TT_PROPERTY, P_INVISIBLE) == PS_NORMAL)
        visible = false;
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_ERROR)
        return PS_ERROR;
    if (stat != PS_NORMAL)
        return parseFailure(E_CREATE_NOTHING, sp);
    const LRKeyword *kw;
    // The folder word is in another keyword table than the object kinds, so it is looked up first.
    // This form returns without fetching "it", because exec reports a folder through the result
    // alone.
    if (cls == CC_WORD && sp.lookup(KT_OPENTARGETS, kw) == PS_NORMAL && kw->which == OT_DIRECTORY) {
        if (sp.parseExpression(true, false, folder) != PS_NORMAL)
            return parseFailure(E_CREATE_NO_PATH, sp);
        return PS_NORMAL;
    }
    if (cls != CC_WORD || sp.lookup(KT_MAIN, kw) != PS_NORMAL)
        return parseFailure(E_CREATE_NOT_KEYWORD, sp);
    if (kw->type == TT_CHUNK && kw->which == CT_ALIAS)
        return parseAlias(sp);
    if (kw->type != TT_CHUNK || !isCreatable(kw->which))
        return parseFailure(E_CREATE_NOT_CREATABLE, sp);
    // The kind is kept now because the lookups below reuse kw.
    kind = kw->which;
    // An optional name: one that does not parse is absent.
    stat = sp.next(cls);
    if (stat == PS_ERROR)
        return PS_ERROR;
    if (stat == PS_NORMAL) {
        // Tells whether the next word already introduces the owner, in which case there is no
        // name. In "create button in group 1" the word after the kind is "in", so name stays null.
        // For a stack, "with" counts as well.
        bool owner = cls == CC_WORD && ((sp.lookup(KT_MAIN, kw) == PS_NORMAL && kw->type == TT_IN) ||
                                        (kind == CT_STACK && sp.getTokenBuffer().view() == "with"));
        // The word was only peeked at: the name expression, or the second look for the owner word,
        // has to start on it.
        sp.backup();
        if (!owner) {
            // A failed attempt may have used up several tokens, so the scanner is copied and put
            // back. Errors are held back meanwhile, since a missing name is allowed.
            LRScanner saved(sp);
            LRlockstate.suppressErrors();
            if (sp.parseExpression(true, false, name) != PS_NORMAL) {
                delete name;
                name = nullptr;
                sp.restore(saved);
            }
            LRlockstate.allowErrors();
        }
        // Reads the owner word: the one peeked at above when no name was given, otherwise the
        // first token after the name.
        stat = sp.next(cls);
        if (stat == PS_NORMAL) {
            if (cls == CC_WORD && ((sp.lookup(KT_MAIN, kw) == PS_NORMAL && kw->type == TT_IN) ||
                                   (kind == CT_STACK && sp.getTokenBuffer().view() == "with"))) {
                // The chunk is stored in the member before it parses, so the destructor frees it
                // if the parse fails.
                container = new LRChunk(false);
                if (container->parse(sp, sp.skipToken(KT_MAIN, TT_THE, 0) == PS_NORMAL) != PS_NORMAL)
                    return parseFailure(E_CREATE_BAD_OWNER, sp);
            } else {
                // The token does not belong to this command and goes back for whoever reads next.
                sp.backup();
            }
        } else if (stat == PS_ERROR) {
            return PS_ERROR;
        }
    }
    return getItVariable(sp, it);
}

// "alias" path "to" ["file"] target.
LRParseStatus LRCreate::parseAlias(LRScanner &sp)
{
    // The path of the new alias shares the folder member with the folder form; a non-null target
    // is what marks the alias form.
    if (sp.parseExpression(true, false, folder) != PS_NORMAL)
        return parseFailure(E_CREATE_NO_PATH, sp);
    if (sp.skipToken(KT_MAIN, TT_TO, PT_TO) != PS_NORMAL)
        return parseFailure(E_CREATE_ALIAS_NO_TO, sp);
    skipWord(sp, "file");
    if (sp.parseExpression(true, false, target) != PS_NORMAL)
        return parseFailure(E_CREATE_BAD_ALIAS_TARGET, sp);
    return PS_NORMAL;
}

// An operand that cannot be evaluated is an execution error, while an alias that cannot be made
// only sets the result and the script goes on.
LRExecStatus LRCreate::createAliasFile(LRExecContext &ctxt)
{
    // Two contexts, because both texts must be alive at the same time in the call below.
    LRExecContext alias(ctxt), to(ctxt);
    if (!LRChunk::evalText(folder, alias))
        return fail(E_CREATE_ALIAS_PATH);
    if (!LRChunk::evalText(target, to))
        return fail(E_CREATE_BAD_NAME);
    // In secure mode the test stops before createAlias is called, and the result carries the same
    // text as any other failure.
    if (!LRsecuremode && createAlias(to.text.view(), alias.text.view()))
        LRresult->clear(false);
    else
        LRresult->setText(LRStringRef("can't create that alias"));
    return ES_NORMAL;
}

LRExecStatus LRCreate::exec(LRExecContext &ctxt)
{
    // The alias form sets folder too, so it must be tested before the folder form.
    if (target != nullptr)
        return createAliasFile(ctxt);
    if (folder != nullptr) {
        LRExecContext value(ctxt);
        // Secure mode ends the command with an error before the path is even evaluated.
        if (LRsecuremode || !LRChunk::evalText(folder, value)) {
            return fail(E_CREATE_BAD_NAME);
        }
        if (makeFolder(value.text.view()))
            LRresult->clear(false);
        else
            LRresult->setText(LRStringRef("can't create that directory"));
        return ES_NORMAL;
    }
    // Stacks branch off here because they need neither a default stack nor one that may be
    // modified.
    if (kind == CT_STACK)
        return createStack(ctxt);
    LRStack *stack = LRdefaultstack;
    if (stack == nullptr)
        return ES_ERROR;
    if (stack->isCantModify()) {
        return fail(E_CREATE_CANT_MODIFY);
    }
    LRGroup *group = nullptr;
    // A card goes into the default stack itself, so an owner named for it is not evaluated. For
    // the other kinds the owner must turn out to be a group, or nothing is created.
    if (container != nullptr && kind != CT_CARD) {
        LRObject *found;
        uint32_t cardId;
        if (container->getObject(ctxt, found, cardId, true) != ES_NORMAL || found == nullptr ||
            found->getType() != CT_GROUP) {
            return fail(E_CREATE_OWNER_NOT_GROUP);
        }
        group = static_cast<LRGroup *>(found);
    }
    LRObject *made;
    if (kind == CT_CARD) {
        // The card is built from the current card's groups before it is inserted. "invisible" has
        // no effect on it, as visible is not passed on.
        LRCard *card = newCard(stack);
        made = card;
        stack->insertCard(card);
    } else if (kind == CT_GROUP || kind == CT_BACKGROUND) {
        made = newGroup(stack, group, visible);
    } else if (kind == CT_MENU) {
        // A menu goes into the menu bar group, whatever the owner named.
        // Without a focused stack (no windows) the default stack's menubar
        // group stands in for the menu bar.
        LRObject *owner = LRmenubar != nullptr ? LRmenubar : LRdefaultmenubar;
        if (owner == nullptr && !stack->getMenubarName().empty())
            owner = stack->findObjectByName(CT_GROUP, LRStringRef(stack->getMenubarName()));
        // The cast gives null both for a missing owner and for one that is not a group, so one
        // test covers the two. The group must also be in a stack, because the button's id is taken
        // from that stack.
        auto *bar = dynamic_cast<LRGroup *>(owner);
        if (bar == nullptr || bar->getStack() == nullptr)
            return fail(E_CREATE_OWNER_NOT_GROUP);
        auto *button = static_cast<LRButton *>(newControl(CT_BUTTON, bar->getStack(), bar, visible));
        button->resetFlagsForMenu();
        made = button;
    } else {
        made = newControl(kind, stack, group, visible);
    }
    return nameAndReport(ctxt, made);
}

// Runs after the object is in place, so the name expression is evaluated with the new object
// already existing.
LRExecStatus LRCreate::nameAndReport(LRExecContext &ctxt, LRObject *made)
{
    if (name != nullptr) {
        LRExecContext value(ctxt);
        // An array cannot serve as a name. A number is turned into text first, and an undefined
        // value gives an empty name.
        if (name->eval(value) != ES_NORMAL || value.format == VF_ARRAY)
            return fail(E_CREATE_BAD_NAME);
        if (value.format == VF_NUMBER)
            value.numberToText();
        made->setName(value.format == VF_UNDEFINED ? std::string_view() : value.text.view());
    }
    LRExecContext id(ctxt);
    // The long id is read after the naming, and the status of storing it in "it" is the status of
    // the whole command.
    made->getProperty(0, P_LONG_ID, id, LRStringRef(), false);
    return it->set(id, false);
}

// A new main stack from the template stack with one card, open without a
// window; with "with" or "in" a stack it becomes that stack's substack.
LRExecStatus LRCreate::createStack(LRExecContext &ctxt)
{
    // At most one of these two gets set: a stack as owner makes a substack, a group as owner is
    // copied into the new stack.
    LRStack *mainStack = nullptr;
    LRGroup *group = nullptr;
    if (container != nullptr) {
        LRObject *found = nullptr;
        uint32_t cardId;
        LRlockstate.suppressErrors();
        LRExecStatus stat = container->getObject(ctxt, found, cardId, true);
        // Errors are allowed again before the status is looked at, so the failing return below
        // leaves the lock balanced.
        LRlockstate.allowErrors();
        if (stat != ES_NORMAL || found == nullptr ||
            (found->getType() != CT_STACK && found->getType() != CT_GROUP))
            return fail(E_CREATE_OWNER_NOT_GROUP);
        // Naming a substack leads to its main stack, so the new stack becomes its sibling and
        // substacks do not nest.
        if (found->getType() == CT_STACK)
            mainStack = static_cast<LRStack *>(found)->getMainStack();
        else
            group = static_cast<LRGroup *>(found);
    }
    LRStack *stack = newFromTemplate<LRStack>();
    if (!visible)
        stack->setFlag(F_VISIBLE, false);
    // A card is added only when the template brought none, since the steps below work on the
    // current card.
    if (stack->getCard(0) == nullptr)
        stack->insertCard(newCard(stack));
    if (mainStack != nullptr)
        mainStack->appendSubstack(stack);
    else if (LRdispatcher != nullptr) {
        LRdispatcher->appendStack(stack);
        stack->setOwner(LRdispatcher->getHomeStack()); // the first main stack owns it
    }
    // The new stack is the default while it is opened, filled and named; the old one is kept to be
    // put back.
    LRStack *oldDefault = LRdefaultstack;
    LRmainloop.setDefaultStack(stack);
    stack->open();
    // A stack made with a group takes the size of the group's stack and a
    // copy of the group.
    if (group != nullptr && group->getStack() != nullptr) {
        stack->setRect(group->getStack()->getRect());
        copyControlInto(group, stack->getCurrentCard());
    }
    // The card takes the stack's size, as when the stack is gone to.
    if (LRCard *card = stack->getCurrentCard())
        card->setSize(stack->getRect().width, stack->getRect().height);
    // The status is held back so that the old default stack returns even when the naming fails.
    LRExecStatus stat = nameAndReport(ctxt, stack);
    LRmainloop.setDefaultStack(oldDefault);
    return stat;
}

LRDelete::~LRDelete()
{
    LRChunk::deleteChunkList(chunks);
    delete variable;
    delete path;
}

// Tries the special forms by their first word and falls back to a list of chunks. With nothing
// after the command, the selection is meant.
LRParseStatus LRDelete::parse(LRScanner &sp)
{
    setPosition(sp);
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_ERROR)
        return PS_ERROR;
    if (stat != PS_NORMAL) {
        selection = true;
        return PS_NORMAL;
    }
    const LRKeyword *kw;
    if (cls == CC_WORD && sp.lookup(KT_OPENTARGETS, kw) == PS_NORMAL && (kw->which == OT_DIRECTORY || kw->which == OT_FILE)) {
        isFolder = kw->which == OT_DIRECTORY;
        if (sp.parseExpression(true, false, path) != PS_NORMAL)
            return PS_ERROR;
        return PS_NORMAL;
    }
    if (cls == CC_WORD && sp.lookup(KT_MAIN, kw) == PS_NORMAL && kw->type == TT_CHUNK && kw->which == CT_URL) {
        isUrl = true;
        if (sp.parseExpression(true, false, path) != PS_NORMAL)
            return parseFailure(E_DELETE_BAD_PATH, sp);
        return PS_NORMAL;
    }
    if (cls == CC_WORD && sp.lookup(KT_HANDLERS, kw) == PS_NORMAL && kw->type == TT_DECLARATION) {
        // The variable form: the word names a variable of the handler.
        LRHandler *handler = sp.getHandler();
        // Variables belong to a handler, so outside one this form cannot parse.
        if (sp.next(cls) != PS_NORMAL || cls != CC_WORD || handler == nullptr ||
            handler->findVariable(sp.getToken(), variable) != PS_NORMAL)
            return parseFailure(E_CREATE_BAD_VARIABLE, sp);
        // An index may follow the name, as in x[3]; the outcome of reading it is the outcome of
        // the parse.
        return variable->parseIndex(sp);
    }
    // The word fitted none of the forms above, so it goes back and the chunk list starts on it.
    sp.backup();
    return LRChunk::parseList(sp, chunks, true);
}

LRExecStatus LRDelete::exec(LRExecContext &ctxt)
{
    if (selection) {
        // A paint selection takes precedence; the selected objects are deleted only when there was
        // none to handle.
        if (editPaintSelection(PE_DELETE))
            return ES_NORMAL;
        if (LRselection != nullptr)
            LRselection->deleteAll();
        return ES_NORMAL;
    }
    if (variable != nullptr)
        return variable->remove(ctxt);
    // The URL form stores its operand in path as well, so it must be tested before path.
    if (isUrl)
        return deleteUrl(ctxt);
    if (path != nullptr)
        return deletePath(ctxt);
    // Works through the list in order and stops at the first failure; chunks deleted before it
    // stay deleted.
    for (LRChunk *chunk = chunks; chunk != nullptr; chunk = chunk->next)
        if (chunk->del(ctxt) != ES_NORMAL) {
            return fail(E_DELETE_FAILED);
        }
    return ES_NORMAL;
}

// A file (closed first when a script has it open) or an empty folder.
LRExecStatus LRDelete::deletePath(LRExecContext &ctxt)
{
    LRExecContext value(ctxt);
    if (LRsecuremode || !LRChunk::evalText(path, value)) {
        return fail(E_DELETE_PATH);
    }
    removeFileOrFolder(std::string(value.text.view()), isFolder);
    return ES_NORMAL;
}

// A local URL names a file to delete (never in secure mode); any other is
// handed to the scripts' deleteURL handler.
LRExecStatus LRDelete::deleteUrl(LRExecContext &ctxt)
{
    LRExecContext value(ctxt);
    if (!LRChunk::evalText(path, value))
        return fail(E_DELETE_PATH);
    std::string url(value.text.view());
    // Filled by localScheme with the offset at which the path begins inside the URL.
    size_t at;
    int scheme = localScheme(url, at);
    if (scheme == 1 || scheme == 2) {
        if (LRsecuremode)
            LRresult->setText(LRStringRef("can't delete that file"));
        else
            removeFileOrFolder(url.substr(at), false);
    } else if (scheme == 3) {
        writeResourceFork(std::string_view(url).substr(at), std::string_view());
    } else {
        sendToScripts(ctxt, "deleteURL", LRStringRef(url));
    }
    return ES_NORMAL;
}

void LRDelete::removeFileOrFolder(const std::string &name, bool folder)
{
    bool deleted;
    if (folder) {
        // A folder that does not exist is not passed to removeFolder; the result text is the same
        // as for a removal that failed.
        deleted = fileExists(name, false) && removeFolder(name);
    } else {
        // The file is closed before the existence test, so a script's open file is closed even if
        // the deletion then fails.
        closeOpenFile(name.c_str());
        deleted = fileExists(name, true) && deleteFile(name);
    }
    if (deleted)
        LRresult->clear(false);
    else
        LRresult->setText(LRStringRef("can't delete that file"));
}
