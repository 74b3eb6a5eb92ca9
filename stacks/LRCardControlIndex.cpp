/*
 * Answers questions about a card's controls by kind from lists kept per type and scope, which hold
 * only while the object epoch stands still or moves by renames alone. A lookup goes through find,
 * which returns a kept list or, once the ask qualifies, claims the closed controls and collects a
 * new one with eachMet. Name and count lookups then work on that list and fill their tables the
 * first time they are needed. A Kind pointer belongs to the index and dies when the lists are
 * dropped, so fetch it again after anything that may change objects.
 */
#include "stacks/LRCardControlIndex.h"

#include <cstring>

#include "controls/LRControl.h"
#include "core/LRObjectEpoch.h"
#include "script/LRChunkTypes.h"
#include "stacks/LRControlRef.h"
#include "stacks/LRGroup.h"

namespace {

// CT_LAYER works as a wildcard here and matches a control of whatever type.
bool isOfKind(const LRControl *control, int type)
{
    return type == CT_LAYER || control->getType() == type;
}

// Every control under the control, the control first, as the lookups of
// groups meet them.
void visitTree(LRControl *control, void (*visit)(LRControl *, void *), void *data)
{
    visit(control, data);
    if (control->getType() != CT_GROUP)
        return;
    LRControl *head = static_cast<LRGroup *>(control)->getControls();
    findInControlRing(head, [&](LRControl *child) -> LRControl * {
        visitTree(child, visit, data);
        return nullptr;
    });
}

} // namespace

bool LRCardControlIndex::claimClosed(LRObject *card, LRControlRef *refs, int type, int scope,
                                     Passes passes)
{
    if (refs == nullptr)
        return true;
    auto others = [card](const LRControl *control) {
        const LRObject *owner = control->getOwner();
        return owner != card && owner != nullptr && owner->getType() != CT_STACK;
    };
    // Owners are set only after the whole ring has been checked, so a refusal halfway leaves every
    // control as it was.
    std::vector<LRControl *> unclaimed;
    LRControlRef *r = refs;
    do {
        LRControl *control = r->getControl();
        if (control != nullptr && control->getOpenCount() == 0 && control->getOwner() != card &&
            passes(control, type, scope)) {
            if (others(control))
                return false;
            unclaimed.push_back(control);
        }
        r = r->next();
    } while (r != refs);
    for (LRControl *control : unclaimed)
        control->setOwner(card);
    return true;
}

bool LRCardControlIndex::keeps(int type)
{
    // This leans on the order of the type codes: a new control type must lie between CT_GROUP and
    // CT_FIELD to be kept.
    return type >= CT_GROUP && type <= CT_FIELD && type != CT_MENU;
}

void LRCardControlIndex::drop()
{
    kinds.clear();
    asked.clear();
}

void LRCardControlIndex::eachMet(LRControlRef *refs, int type, int scope, Passes passes,
                                 void (*visit)(LRControl *, void *), void *data)
{
    if (refs == nullptr)
        return;
    LRControlRef *r = refs;
    do {
        LRControl *control = r->getControl();
        if (control != nullptr && passes(control, type, scope))
            visitTree(control, visit, data);
        r = r->next();
    } while (r != refs);
}

// Only the name tables go; the list and its counts do not depend on names and stay valid.
void LRCardControlIndex::unname(Kind &kind)
{
    kind.byName.clear();
    kind.members.clear();
    kind.named = false;
}

void LRCardControlIndex::renamed(Kind &kind, const LRObject *object, const std::string &oldName)
{
    // Without name tables there is nothing to correct, since named later builds them from the
    // names as they are then.
    if (!kind.named || kind.members.count(object) == 0)
        return;
    if (!oldName.empty()) {
        auto at = kind.byName.find(oldName);
        if (at != kind.byName.end()) {
            // Which control holds the name first now is the walk's to say.
            if (at->second.holders > 1 && at->second.first == object)
                return unname(kind);
            if (--at->second.holders == 0)
                kind.byName.erase(at);
        }
    }
    const std::string &name = static_cast<const LRControl *>(object)->getName();
    // When the new name is already in the table, either control could come first in walk order, so
    // the tables are made anew at the next name lookup.
    if (!name.empty() && !kind.byName.try_emplace(name, Named{const_cast<LRControl *>(
                                                              static_cast<const LRControl *>(object)), 1})
                              .second)
        unname(kind);
}

bool LRCardControlIndex::followRenames()
{
    if (!onlyRenamedSince(epoch))
        return false;
    // With lists made at epoch 7 and the epoch now 9, the renames at 8 and 9 are replayed in that
    // order.
    for (uint64_t e = epoch + 1; e <= LRobjectepoch; e++) {
        const LRRename *rename = renameAt(e);
        for (auto &[k, kind] : kinds)
            renamed(*kind, rename->object, rename->oldName);
    }
    return true;
}

LRCardControlIndex::Kind *LRCardControlIndex::kept(int type, int scope)
{
    if (epoch != LRobjectepoch) {
        if (!followRenames())
            drop();
        epoch = LRobjectepoch;
    }
    auto at = kinds.find(key(type, scope));
    return at != kinds.end() ? at->second.get() : nullptr;
}

LRCardControlIndex::Kind *LRCardControlIndex::find(LRObject *card, LRControlRef *refs, int type, int scope,
                                                    Passes passes, bool atOnce)
{
    if (Kind *kind = kept(type, scope))
        return kind;
    // The first ask only leaves its key in asked and returns null; the second finds the key there
    // and goes on to build the list.
    if ((asked.insert(key(type, scope)).second && !atOnce) || !claimClosed(card, refs, type, scope, passes))
        return nullptr;
    // Controls the card has just taken are in the same places.
    epoch = LRobjectepoch;
    // A type code of 3 in scope 2 is kept under 3 * 64 + 2 = 194, so scopes must stay below 64 or
    // two pairs could share a list.
    std::unique_ptr<Kind> &slot = kinds[key(type, scope)];
    slot = std::make_unique<Kind>();
    struct Collect {
        Kind *kind;
        int type;
    } collect{slot.get(), type};
    eachMet(refs, type, scope, passes,
            [](LRControl *control, void *data) {
                auto *c = static_cast<Collect *>(data);
                if (isOfKind(control, c->type))
                    c->kind->controls.push_back(control);
            },
            &collect);
    return slot.get();
}

LRControl *LRCardControlIndex::named(Kind &kind, LRStringRef name, bool &sure)
{
    // A name with a quote may be a kind and a quoted name, which the
    // name matcher compares its own way.
    sure = name.length == 0 || std::memchr(name.ptr, '"', name.length) == nullptr;
    // Unnamed controls are never entered in byName, so an empty name surely finds nothing.
    if (!sure || name.length == 0)
        return nullptr;
    if (!kind.named) {
        for (LRControl *control : kind.controls) {
            kind.members.insert(control);
            // try_emplace leaves an existing entry alone, so first stays the earliest in walk
            // order; two controls with one name end with holders at 2.
            if (!control->getName().empty())
                kind.byName.try_emplace(control->getName(), Named{control, 0}).first->second.holders++;
        }
        kind.named = true;
    }
    auto at = kind.byName.find(name);
    return at != kind.byName.end() ? at->second.first : nullptr;
}

bool LRCardControlIndex::countUpTo(Kind &kind, LRControlRef *refs, int type, int scope, Passes passes,
                                   const LRControl *target, uint32_t &count)
{
    if (!kind.counted) {
        struct Count {
            Kind *kind;
            int type;
            uint32_t n;
        } c{&kind, type, 0};
        eachMet(refs, type, scope, passes,
                [](LRControl *control, void *data) {
                    auto *c = static_cast<Count *>(data);
                    if (isOfKind(control, c->type))
                        c->n++;
                    // Counting buttons over button, field, button stores 1, 1 and 2, so a target
                    // of another kind gets the count reached before it.
                    c->kind->countTo.emplace(control, c->n);
                },
                &c);
        kind.counted = true;
    }
    auto at = kind.countTo.find(target);
    if (at == kind.countTo.end()) {
        count = uint32_t(kind.controls.size());
        return false;
    }
    count = at->second;
    return true;
}
