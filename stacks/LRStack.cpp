#include "stacks/LRStack.h"

#include <cstdio>

#include "controls/LRControl.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "objects/LRDispatch.h"
#include "script/LRExecContext.h"
#include "script/LRHandlerTable.h"
#include "stacks/LRCard.h"

LRStack::LRStack()
{
    id = LR_FIRST_STACK_ID;
}

LRStack::LRStack(const LRStack &other) : LRObject(other)
{
    // A copy keeps the id counter, so the ids of its objects stay unique.
    id = other.id;
    fonts = other.fonts;
}

LRStack::~LRStack()
{
    while (cards != nullptr)
        delete static_cast<LRCard *>(cards->removeFrom(&cards));
    while (controls != nullptr)
        delete static_cast<LRControl *>(controls->removeFrom(&controls));
}

LRCard *LRStack::findCardById(uint32_t cardId) const
{
    if (cards == nullptr)
        return nullptr;
    LRListNode *node = cards;
    do {
        if (static_cast<LRCard *>(node)->getId() == cardId)
            return static_cast<LRCard *>(node);
        node = node->getNext();
    } while (node != cards);
    return nullptr;
}

void LRStack::appendCard(LRCard *card)
{
    card->appendTo(&cards);
    card->setOwner(this);
    if (currentCard == nullptr)
        currentCard = card;
}

void LRStack::appendControl(LRControl *control)
{
    control->appendTo(&controls);
}

void LRStack::removeControl(LRControl *control)
{
    control->removeFrom(&controls);
}

LRControl *LRStack::findControlById(int type, uint32_t controlId) const
{
    return findInControlRing(controls, [type, controlId](LRControl *control) {
        return control->findById(type, controlId, false);
    });
}

LRControl *LRStack::findControlByName(int type, LRStringRef controlName) const
{
    return findInControlRing(controls, [type, controlName](LRControl *control) {
        return control->findByName(type, controlName);
    });
}

int LRStack::getTool(const LRObject *) const
{
    // Only a stack open in an editable window uses the engine's current
    // tool; windows are not built, so every object is in the browse tool.
    return T_BROWSE;
}

void LRStack::resetCursor(bool) {}

void LRStack::advanceCards(int) {}

LRStack *LRStack::matchName(int type, LRStringRef stackName)
{
    if (type != CT_STACK)
        return nullptr;
    if (matchObjectName(stackName, CT_STACK, LRStringRef(name)) ||
        matchObjectName(stackName, CT_STACK, LRStringRef(fileName)))
        return this;
    return nullptr;
}

LRStack *LRStack::findSubstackByName(LRStringRef stackName)
{
    return matchName(CT_STACK, stackName);
}

LRStack *LRStack::findSubstackByAltId(uint16_t wanted)
{
    return (wanted != 0 && altId == wanted) ? this : nullptr;
}

LRObject *LRStack::findObjectByIdInFamily(int type, uint32_t objectId)
{
    if (objectId == 0)
        return nullptr;
    switch (type) {
    case CT_CARD:
        return findCardById(objectId);
    case CT_AUDIO_CLIP:
    case CT_VIDEO_CLIP:
        return nullptr; // clips are not built
    default:
        return findControlById(type, objectId);
    }
}

LRObject *LRStack::findObjectByNameInFamily(int type, LRStringRef objectName)
{
    if (type == CT_AUDIO_CLIP || type == CT_VIDEO_CLIP)
        return nullptr; // clips are not built
    return findControlByName(type, objectName);
}

bool LRStack::isMainStack() const
{
    if (LRdispatcher != nullptr)
        return LRdispatcher->isMainStack(this);
    return owner == nullptr || owner->getType() != CT_STACK;
}

LRExecStatus LRStack::getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef key,
                                  bool effective)
{
    if ((which == P_LONG_NAME || which == P_LONG_ID) && (!fileName.empty() || isMainStack())) {
        std::string text = "stack \"" + (fileName.empty() ? name : fileName) + "\"";
        ctxt.copyText(text.data(), uint32_t(text.size()));
        return ES_NORMAL;
    }
    if (which == P_LONG_ID) // a substack's long id is its long name
        which = P_LONG_NAME;
    return LRObject::getProperty(cardId, which, ctxt, key, effective);
}

LRExecStatus LRStack::handle(LRHandlerKind kind, LRStringRef msg, LRParameter *params, bool pass,
                             bool cardLevel)
{
    // A stack without a window would get one here; windows are not built.
    parseScript(true);
    if (recursionTooDeep()) {
        LRexecerrors->addAt(2, 0, 0);
        LRerrorobject = this;
        return ES_ERROR;
    }
    // With the dynamic path on, the dynamic card's own stack hears the
    // message through that card.
    bool ownsDynamicCard = LRdynamicpath && LRdynamiccard != nullptr &&
                           LRdynamiccard->getOwner() == this;
    LRExecStatus stat = ownsDynamicCard ? ES_NOT_HANDLED : runOwnHandler(kind, msg, params);
    // External modules would be offered the message here; none are loaded.

    if (pass && owner != nullptr && (stat == ES_PASS || stat == ES_NOT_HANDLED)) {
        LRStack *home = LRdispatcher != nullptr ? LRdispatcher->getHomeStack() : nullptr;
        bool homeLoaded = LRdispatcher != nullptr && LRdispatcher->getFlag(F_HOME_LOADED);
        bool mainLevel = owner == home;
        if (this == home)
            mainLevel = !homeLoaded || (LRtarget != nullptr && LRtarget->getStack() == home);
        bool answered = false;
        if (mainLevel && LRdynamicpath) {
            LRdynamicpath = 0;
            if (LRdynamiccard != nullptr) {
                stat = LRdynamiccard->handle(kind, msg, params, true, true);
                answered = true;
            }
        }
        // Library stacks would be asked next, the last added first; the
        // start using command is not built.
        if (!answered) {
            // A main stack under the first main stack skips it when no home
            // stack is loaded.
            LRObject *next = owner;
            if (owner == home && !homeLoaded && isMainStack())
                next = owner->getOwner();
            if (next != nullptr)
                stat = afterPassing(stat, next->handle(kind, msg, params, true, cardLevel));
        }
    }
    if (stat == ES_ERROR && LRerrorobject == nullptr)
        LRerrorobject = this;
    return stat;
}

bool LRStack::setScriptFromText(std::string text)
{
    setScript(std::move(text));
    // Compile without the report so that the first error's position is
    // still in the list when it is printed.
    if (!parseScript(false)) {
        uint16_t line, column;
        LRparseerrors->getFirstPosition(line, column);
        fprintf(stderr, "%s: Script parsing error at line %d, column %d\n", LRcommandname, int(line),
                int(column));
        LRparseerrors->clear();
        return false;
    }
    if (hlist == nullptr || !hlist->hasHandlers()) {
        fprintf(stderr, "%s: Script has no handlers\n", LRcommandname);
        return false;
    }
    return true;
}
