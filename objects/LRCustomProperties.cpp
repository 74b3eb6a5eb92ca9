// Custom properties with their getprop and setprop handlers, and the
// custom property sets of an object.
#include <string>
#include <vector>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRLists.h"
#include "core/LRMacRoman.h"
#include "objects/LRObject.h"
#include "objects/LRProperty.h"
#include "objects/LRPropertyValues.h"
#include "objects/LRScriptList.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRHandler.h"
#include "script/LRKeywords.h"
#include "script/LRParameter.h"
#include "script/LRVariable.h"
#include "stacks/LRStack.h"

namespace {

// Returns an own copy, so the text stays valid when the context is overwritten afterwards.
std::string contextText(LRExecContext &ctxt)
{
    return std::string(propertyValueText(ctxt).view());
}

// Splits "name[key]" into its name and key; other texts stay whole.
void splitKeyForm(std::string &name, std::string &key)
{
    // The first '[' splits and the last character must be ']', so "a[b[c]]" gives the name "a" and
    // the key "b[c]". "a[]" gives "a" with an empty key, which the callers treat like a plain
    // name.
    size_t open = name.find('[');
    if (open == std::string::npos || name.size() < open + 2 || name.back() != ']')
        return;
    // For "color[3]" open is 5 and the size 8: the key is the one character at 6, then the name is
    // cut to 5. The key has to be taken before the cut.
    key = name.substr(open + 1, name.size() - open - 2);
    name.resize(open);
}

// The property number of a property keyword written alone, or 0.
int propertyKeyword(const std::string &name)
{
    // The copy is lowercased in place, because the lookup is made with the lowercase spelling. A
    // keyword of another kind gives 0 too, so such a word still works as a custom property name.
    std::string lower(name);
    lowercaseCopy(lower.data(), LRStringRef(lower));
    const LRKeyword *kw = findKeyword(KT_MAIN, LRStringRef(lower));
    return kw != nullptr && kw->type == TT_PROPERTY ? kw->which : 0;
}

// Reads one element of a set into the context (empty without the set).
void fetchElement(LRVariable *set, LRStringRef key, LRExecContext &ctxt)
{
    if (set == nullptr) {
        ctxt.clear();
        return;
    }
    // The key is copied first, so that a key pointing into the context's own text survives
    // copyText. The context then carries the key into fetch and the element out of it.
    std::string keyCopy(key.view());
    bool caseSensitive = ctxt.caseSensitive;
    // Keys are matched without regard to case whatever the running script has set; the script's
    // own setting is put back afterwards.
    ctxt.caseSensitive = false;
    ctxt.copyText(keyCopy.data(), uint32_t(keyCopy.size()));
    set->fetch(ctxt, true);
    ctxt.caseSensitive = caseSensitive;
}

// False, the element as it was, when the value finds no memory.
bool storeElement(LRVariable *set, LRStringRef key, LRExecContext &ctxt)
{
    // The same case rule as in fetchElement, so that a key finds the element it was stored under.
    bool caseSensitive = ctxt.caseSensitive;
    ctxt.caseSensitive = false;
    bool stored = set->set(ctxt, key, true, false, false) != 0;
    ctxt.caseSensitive = caseSensitive;
    return stored;
}

// ES_ERROR counts as handled here, so callers must test for it first. After the three statuses
// below the stored value is used instead.
bool isHandled(LRExecStatus stat)
{
    return stat != ES_NOT_HANDLED && stat != ES_PASS && stat != ES_PASS_ALL;
}

} // namespace

// The head of the list is the current set, while the default set is the one with the empty name.
// An empty setName therefore looks for the default set, wherever it stands in the list.
LRVariable *LRObject::findPropertySet(LRStringRef setName) const
{
    return LRVariable::findInList(propertySets, setName);
}

// Only an empty list gets a set here, which makes the new default set the current one as well.
void LRObject::ensureDefaultPropertySet()
{
    if (propertySets == nullptr)
        propertySets = new LRVariable(std::string_view());
}

// Finds the set or creates it empty. The result is in the list in either case, which the relinking
// in setCustomProperty relies on.
LRVariable *LRObject::ensurePropertySet(LRStringRef setName)
{
    ensureDefaultPropertySet();
    LRVariable *set = findPropertySet(setName);
    if (set == nullptr) {
        set = new LRVariable(setName.view());
        // A new set goes in second place, behind the head, so that creating it does not change the
        // current set.
        set->setNext(propertySets->getNext());
        propertySets->setNext(set);
    }
    return set;
}

// Offers a property access to scripts before the stored value is touched. ES_NOT_HANDLED tells
// getCustomProperty and setCustomProperty to go on with the stored element; it is also the answer
// while messages are locked or the object has no owner.
LRExecStatus LRObject::sendPropertyRequest(LRHandlerKind kind, LRStringRef handlerName,
                                           LRParameter *params, LRExecContext &caller)
{
    if (LRlockmessages || owner == nullptr)
        return ES_NOT_HANDLED;
    // A getprop or setprop handler of this object for this name reaches the
    // stored value instead of calling itself again.
    if (caller.object == this && caller.handler != nullptr &&
        equalNoCase(caller.handler->getName(), handlerName))
        return ES_NOT_HANDLED;
    // The handlers run with this object as target and its stack as default stack. Both old values
    // are kept here and put back below, whatever the status.
    LRStack *oldDefault = LRdefaultstack;
    LRObject *oldTarget = LRtarget;
    if (LRStack *stack = getStack())
        LRmainloop.setDefaultStack(stack);
    LRmessagestate.setTarget(this);
    // The list of running contexts is bounded. Whether the caller went in is remembered, so that
    // the pop below cannot remove another context's entry.
    bool listed = LRexecutioncontexts.size() < LR_MAX_LISTED_CONTEXTS;
    if (listed)
        LRexecutioncontexts.push_back(&caller);
    // Front scripts come first; the object gets the request only when they do not handle it or
    // pass it on. Their ES_PASS_ALL skips the object's handlers and leads to the stored value.
    LRExecStatus stat = sendToFrontScripts(kind, handlerName, params);
    if (stat == ES_NOT_HANDLED || stat == ES_PASS) {
        stat = handle(kind, handlerName, params, true, isCardLevel());
    }
    if (listed)
        LRexecutioncontexts.pop_back();
    LRmessagestate.setTarget(oldTarget);
    LRmainloop.setDefaultStack(oldDefault);
    return stat;
}

// The four set keywords are answered straight from the list, without a getprop. For other
// properties the context brings the property's name in and takes the value out.
LRExecStatus LRObject::getCustomProperty(int which, LRExecContext &ctxt, LRStringRef index)
{
    std::string key(index.view());
    switch (which) {
    case P_CUSTOM_KEYS:
    case P_CUSTOM_PROPERTIES: {
        // Without a key the current set is meant, not the default set. A missing set reads as
        // empty and is not created, and the array form hands out a copy of the set.
        LRVariable *set = key.empty() ? propertySets : findPropertySet(LRStringRef(key));
        if (set == nullptr)
            ctxt.clear();
        else if (which == P_CUSTOM_KEYS)
            set->getKeys(ctxt);
        else
            ctxt.setArray(new LRVariable(*set), true);
        return ES_NORMAL;
    }
    case P_CUSTOM_PROPERTY_SET: {
        LRStringRef setName = propertySets != nullptr ? propertySets->getName() : LRStringRef();
        std::string copy(setName.view());
        ctxt.copyText(copy.data(), uint32_t(copy.size()));
        return ES_NORMAL;
    }
    case P_CUSTOM_PROPERTY_SETS: {
        std::string lines;
        // The names come in list order, so a current set with a name is listed first.
        for (LRVariable *set = propertySets; set != nullptr; set = set->getNext()) {
            if (set->getName().empty())
                continue;
            LRStringRef piece = set->getName();
            appendLine(lines, &piece, lines.empty());
        }
        ctxt.copyText(lines.data(), uint32_t(lines.size()));
        return ES_NORMAL;
    }
    default:
        break;
    }
    std::string name = contextText(ctxt);
    if (which == P_CUSTOM_BY_VARIABLE) {
        // The name is known only at run time and may be that of a built-in property, which is then
        // read through getProperty. This test comes before the split, so "name[key]" is looked up
        // as a whole.
        if (int number = propertyKeyword(name))
            return getProperty(0, number, ctxt, LRStringRef(), false);
        splitKeyForm(name, key);
    }
    // getprop: the set's name with the property name as parameter when the
    // current set has a name, else the property name with the key.
    bool setForm = key.empty() && propertySets != nullptr && !propertySets->getName().empty();
    // With "prefs" as current set, "width" calls the handler "prefs" with "width" as parameter,
    // just as "prefs[width]" does. With the default set current it calls "width" with an empty
    // parameter.
    std::string handlerName = setForm ? std::string(propertySets->getName().view()) : name;
    LRParameter param;
    param.setText(LRStringRef(setForm ? name : key));
    LRExecStatus stat = sendPropertyRequest(HK_GETPROP, LRStringRef(handlerName), &param, ctxt);
    if (stat == ES_ERROR)
        return ES_ERROR;
    if (isHandled(stat)) {
        // The handler's answer is taken from the result.
        LRresult->fetch(ctxt, false);
        return ES_NORMAL;
    }
    if (!key.empty())
        fetchElement(findPropertySet(LRStringRef(name)), LRStringRef(key), ctxt);
    else
        fetchElement(propertySets, LRStringRef(name), ctxt);
    return ES_NORMAL;
}

// Here the context holds the value and nameRef the name, which the four set keywords do not use.
LRExecStatus LRObject::setCustomProperty(int which, LRExecContext &ctxt, LRStringRef nameRef,
                                         LRStringRef index)
{
    std::string key(index.view());
    switch (which) {
    case P_CUSTOM_KEYS: {
        std::string text = contextText(ctxt);
        LRVariable *existing = key.empty() ? propertySets : findPropertySet(LRStringRef(key));
        // Empty text removes the elements but keeps the set, and does not create a missing one.
        if (text.empty()) {
            if (existing != nullptr)
                existing->clear(true);
            return ES_NORMAL;
        }
        LRVariable *set = existing != nullptr ? existing : ensurePropertySet(LRStringRef(key));
        // One element per line, each keeping its old value.
        LRVariable old(*set);
        set->clear(true);
        // The loop takes a line only at its newline, so the last line needs one too: "a\nb"
        // becomes "a\nb\n", with ends at 1 and 3.
        if (text.back() != '\n')
            text += '\n';
        size_t start = 0;
        // The old values pass through a context of their own, which leaves the caller's value
        // alone.
        LRExecContext value(ctxt);
        for (size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', start)) {
            LRStringRef line(text.data() + start, uint32_t(lf - start));
            fetchElement(&old, line, value);
            // A key that had no element before is stored with an empty value, so that it exists
            // from now on.
            if (value.format == VF_UNDEFINED)
                value.clear();
            storeElement(set, line, value);
            start = lf + 1;
        }
        return ES_NORMAL;
    }
    case P_CUSTOM_PROPERTIES: {
        LRVariable *existing = key.empty() ? propertySets : findPropertySet(LRStringRef(key));
        // A value that is not an array empties an existing set.
        if (ctxt.format != VF_ARRAY || ctxt.arrayValue == nullptr) {
            if (existing != nullptr)
                existing->clear(true);
            return ES_NORMAL;
        }
        LRVariable *set = existing != nullptr ? existing : ensurePropertySet(LRStringRef(key));
        // When the array is the set itself there is nothing to copy.
        if (set != ctxt.arrayValue)
            set->copyArray(*ctxt.arrayValue);
        return ES_NORMAL;
    }
    case P_CUSTOM_PROPERTY_SET: {
        std::string setName = contextText(ctxt);
        // An unknown name creates its set, and an empty name selects the default set.
        LRVariable *set = ensurePropertySet(LRStringRef(setName));
        // The named set moves to the front as the current set.
        LRVariable **link = &propertySets;
        // The walk needs no test for the end, as the set is known to be in the list. Choosing b in
        // (default, a, b) gives (b, default, a).
        while (*link != set)
            link = &(*link)->nextLink();
        *link = set->getNext();
        set->setNext(propertySets);
        propertySets = set;
        return ES_NORMAL;
    }
    case P_CUSTOM_PROPERTY_SETS: {
        std::string text = contextText(ctxt);
        std::vector<LRVariable *> kept;
        // The default set is held apart by its pointer: it is not matched by a line, not deleted,
        // and goes to the front afterwards. So the default set becomes the current one. From (b,
        // default, a) the text "a\nc" makes (default, a, c) and deletes b.
        LRVariable *defaultSet = findPropertySet(LRStringRef());
        size_t start = 0;
        while (start < text.size()) {
            size_t lf = text.find('\n', start);
            if (lf == std::string::npos)
                lf = text.size();
            LRStringRef line(text.data() + start, uint32_t(lf - start));
            start = lf + 1;
            if (line.empty())
                continue;
            // Sets not yet taken keep their elements; new ones start empty.
            LRVariable *set = nullptr;
            // A set that matches is unlinked at once, so that what remains in the list after the
            // last line is just what has to go.
            LRVariable **link = &propertySets;
            for (; *link != nullptr; link = &(*link)->nextLink()) {
                if (*link != defaultSet && equalNoCase((*link)->getName(), line)) {
                    set = *link;
                    *link = set->getNext();
                    break;
                }
            }
            kept.push_back(set != nullptr ? set : new LRVariable(line.view()));
        }
        // What is left is deleted, except the default set.
        while (propertySets != nullptr) {
            LRVariable *set = propertySets;
            propertySets = set->getNext();
            if (set != defaultSet)
                delete set;
        }
        // Named sets need a default set in front of them; with no names and no default set the
        // list stays empty.
        if (defaultSet == nullptr && !kept.empty())
            defaultSet = new LRVariable(std::string_view());
        LRVariable **tail = &propertySets;
        if (defaultSet != nullptr) {
            defaultSet->setNext(nullptr);
            *tail = defaultSet;
            tail = &defaultSet->nextLink();
        }
        for (LRVariable *set : kept) {
            set->setNext(nullptr);
            *tail = set;
            tail = &set->nextLink();
        }
        return ES_NORMAL;
    }
    default:
        break;
    }
    std::string name(nameRef.view());
    if (which == P_CUSTOM_BY_VARIABLE) {
        if (int number = propertyKeyword(name))
            return setProperty(0, number, ctxt, LRStringRef(), LRStringRef(), false);
        splitKeyForm(name, key);
    }
    // The handler is chosen as in getCustomProperty, so a getprop and a setprop for one property
    // have the same name.
    bool setForm = key.empty() && propertySets != nullptr && !propertySets->getName().empty();
    bool keyForm = !key.empty();
    std::string handlerName = setForm ? std::string(propertySets->getName().view()) : name;
    // setprop: the key (or the property name in the set form) and the
    // value; a handler without a [key] parameter skips the first.
    LRParameter first, value;
    value.setValue(ctxt);
    first.setText(LRStringRef(setForm ? name : key));
    first.next = &value;
    LRExecStatus stat = sendPropertyRequest(HK_SETPROP, LRStringRef(handlerName), &first, ctxt);
    // Both parameters are locals and value is destroyed before first, so the link is cut while
    // both still exist.
    first.next = nullptr;
    if (stat == ES_ERROR)
        return ES_ERROR;
    if (isHandled(stat))
        return ES_NORMAL;
    // A plain name is stored in the head of the list, which must exist by then.
    ensureDefaultPropertySet();
    bool stored = keyForm ? storeElement(ensurePropertySet(LRStringRef(name)), LRStringRef(key), ctxt)
                          : storeElement(propertySets, LRStringRef(name), ctxt);
    // The script goes on after a failed store and can learn of it from the result.
    if (!stored)
        LRresult->setText(LRStringRef("out of memory"));
    return ES_NORMAL;
}
