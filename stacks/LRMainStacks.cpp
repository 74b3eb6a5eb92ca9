// The dispatcher's ring of main stacks: adding and removing them, and
// finding a stack, or an object or image in any of them.
#include "objects/LRDispatch.h"

#include <cstring>

#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "media/LRMediaState.h"
#include "script/LRPropertyList.h"
#include "script/LRExecContext.h"
#include "stacks/LRStack.h"

void LRDispatch::appendStack(LRStack *stack)
{
    stack->appendTo(&mainStacks);
}

void LRDispatch::removeStack(LRStack *stack)
{
    // Unlinking comes first, so that mainStacks below is a stack that stays, or null when the last
    // one went.
    stack->removeFrom(&mainStacks);
    if (mainStacks == nullptr)
        return;
    // The main stacks that the removed one owned would keep a dangling
    // owner: the first main stack takes them, and the dispatcher it.
    LRListNode *node = mainStacks;
    do {
        LRStack *other = static_cast<LRStack *>(node);
        // The head of the ring cannot be its own owner, which is why it alone goes to the
        // dispatcher.
        if (other->getOwner() == stack)
            other->setOwner(other == mainStacks ? static_cast<LRObject *>(this) : mainStacks);
        node = node->getNext();
    } while (node != mainStacks);
}

// The order matters: once the stack is unlinked, the head of the ring can stand in as base default
// stack, and the base default must be settled before the default stack is taken from it. All this
// happens before the delete, while the address still names a live stack.
void LRDispatch::destroyStack(LRStack *stack, bool unlink)
{
    if (unlink)
        removeStack(stack);
    if (LRbasedefaultstack == stack)
        LRmainloop.setBaseDefaultStack(mainStacks);
    if (LRdefaultstack == stack)
        LRmainloop.setDefaultStack(LRbasedefaultstack);
    LRmediastate.forgetPlayingStack(stack);
    // Messages stay locked while the stack is torn down; the former lock value is put back
    // afterwards, so a lock the caller holds survives.
    uint8_t oldLock = LRlockmessages;
    LRlockstate.lockMessages();
    delete stack;
    LRlockstate.lockMessages(oldLock);
}

bool LRDispatch::isMainStack(const LRStack *stack) const
{
    if (mainStacks == nullptr || stack == nullptr)
        return false;
    const LRListNode *node = mainStacks;
    do {
        if (node == stack)
            return true;
        node = node->getNext();
    } while (node != mainStacks);
    return false;
}

// Calls the visitor with each main stack in ring order until it answers
// something.
template <class Visit> static auto eachMainStack(LRStack *head, Visit visit) -> decltype(visit(head))
{
    if (head == nullptr)
        return nullptr;
    LRListNode *node = head;
    do {
        if (auto found = visit(static_cast<LRStack *>(node)))
            return found;
        // The next link is read after the visit, so a visitor must not unlink or delete the stack
        // it was given.
        node = node->getNext();
    } while (node != head);
    return nullptr;
}

void LRDispatch::listMainStacks(LRExecContext &ctxt)
{
    ctxt.clear();
    bool first = true;
    eachMainStack(mainStacks, [&](LRStack *stack) -> LRStack * {
        LRExecContext nameValue(ctxt);
        // A stack whose name cannot be read is left out, and the list goes on with the next one.
        if (stack->getProperty(0, P_SHORT_NAME, nameValue, LRStringRef(), false) == ES_NORMAL) {
            if (nameValue.format == VF_NUMBER)
                nameValue.numberToText();
            ctxt.appendText(nameValue.text, SEP_LINE, first);
            first = false;
        }
        // Answering null keeps eachMainStack() going round the whole ring.
        return nullptr;
    });
}

std::string stackFileNameFor(LRStringRef name, const char *extension)
{
    std::string file;
    file.reserve(name.length + strlen(extension));
    for (uint32_t i = 0; i < name.length; i++) {
        char c = name.ptr[i];
        // strchr() also finds the terminating zero of its set, hence the extra test: a zero byte
        // in the name is kept, and findStackByName() can refuse it. As an example, "My Stack?"
        // with ".lr" gives "my_stack_.lr".
        if (strchr("\r\n\t *?<>/\\()[]{}|'`\"", c) != nullptr && c != '\0')
            c = '_';
        file.push_back(char(lowerMacRoman(uint8_t(c))));
    }
    file += extension;
    return file;
}

// Searches from cheap to costly: first the stacks in memory, then the stack files each main stack
// knows, and last the disk. Each pass covers the whole ring before the next starts, so a loaded
// stack anywhere wins over a file.
LRStack *LRDispatch::findStackByName(LRStringRef stackName)
{
    if (stackName.length == 0)
        return nullptr;
    if (LRStack *found = eachMainStack(mainStacks, [&](LRStack *stack) {
            return stack->findSubstackByName(stackName);
        }))
        return found;
    if (LRStack *found = eachMainStack(mainStacks, [&](LRStack *stack) {
            return stack->loadFromStackFiles(stackName);
        }))
        return found;
    // For "My Stack" the files tried are "My Stack", "my_stack.lr" and "my_stack.hlv", in that
    // order.
    std::string asIs(stackName.view());
    for (const std::string &file :
         {asIs, stackFileNameFor(stackName, ".lr"), stackFileNameFor(stackName, ".hlv")}) {
        LRStack *loaded = nullptr;
        // c_str() would end at a zero byte and load a file of the shorter name, so such names are
        // passed over.
        if (file.find('\0') == std::string::npos && loadStack(file.c_str(), loaded) == 0 &&
            loaded != nullptr)
            return loaded;
    }
    return nullptr;
}

LRStack *LRDispatch::findImportedStack(const std::string &path) const
{
    if (path.empty())
        return nullptr;
    return eachMainStack(mainStacks, [&path](LRStack *stack) {
        return stack->getImportedFrom() == path ? stack : nullptr;
    });
}

LRStack *LRDispatch::findStackByAltId(uint16_t wanted)
{
    if (wanted == 0)
        return nullptr;
    return eachMainStack(mainStacks, [wanted](LRStack *stack) { return stack->findSubstackByAltId(wanted); });
}

LRObject *LRDispatch::findObjectById(int type, uint32_t objectId)
{
    // The first stack in ring order that answers wins, should two families hold the same id.
    return eachMainStack(mainStacks, [type, objectId](LRStack *stack) {
        return stack->findObjectByIdInFamily(type, objectId);
    });
}

LRObject *LRDispatch::findImage(int type, LRStringRef imageName)
{
    // Images fetched by a name with ":" (files and URLs) are not kept yet.
    return eachMainStack(mainStacks, [type, imageName](LRStack *stack) {
        return stack->findObjectByNameInFamily(type, imageName);
    });
}
