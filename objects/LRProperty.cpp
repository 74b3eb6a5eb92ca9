/*
 * Parses a property reference from script source into an expression node, then reads or writes it
 * at run time. parse settles on one form and records it in the node's fields: a variable, a date
 * or time function, a global setting, a count, or a property of a target chunk. eval and set must
 * follow a successful parse; both test those fields in a fixed order, so the first form that fits
 * wins. Values travel through the execution context, which carries the answer out of eval and the
 * new value into set.
 */
#include "objects/LRProperty.h"

#include <cmath>
#include <cstdio>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRObject.h"
#include "objects/LRPropertyValues.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRFactories.h"
#include "script/LRFunctionList.h"
#include "script/LRHandler.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariableRef.h"
#include "system/LRDateTime.h"
#include "system/LRFiles.h"
#include "system/LRSystem.h"

namespace {


// What english and system add to an adjective's number.
enum : uint32_t {
    // Both offsets lie well above the highest property number, 496, so an adjusted adjective
    // cannot collide with a listed property. "short english" gives 1 + 1000 = 1001 and "system"
    // alone gives 7 + 2000 = 2007.
    A_PLUS_ENGLISH = 1000, A_PLUS_SYSTEM = 2000,
};

// Accepts the functions that may follow an adjective. evalDate has a case for each of them; a
// function added here without one there would parse and then end in its error branch.
bool isDateFunction(uint32_t f)
{
    switch (f) {
    case F_DATE: case F_DATE_FORMAT: case F_DIRECTORIES: case F_FILES: case F_MILLISEC:
    case F_MONTH_NAMES: case F_SEC: case F_TICK: case F_TIME: case F_WEEKDAY_NAMES:
        return true;
    default:
        return false;
    }
}

// Relies on short, abbreviated, long and internet holding the adjacent numbers 1 to 4. P_EFFECTIVE
// is 5 and stays outside, because parse takes that word off before it looks for an adjective;
// english and system, 6 and 7, are therefore tested by name.
bool isAdjective(uint32_t which)
{
    return (which >= P_SHORT && which <= P_INTERNET) || which == P_ENGLISH || which == P_SYSTEM;
}

// The lookup overwrites kw even when the answer is false, so a caller that still needs the
// previous keyword has to save it first. kw describes a plural word only after a true result.
bool isPlural(LRScanner &sp, LRCharClass cls, const LRKeyword *&kw)
{
    return cls == CC_WORD && sp.lookup(KT_MAIN, kw) == PS_NORMAL && kw->type == TT_PLURAL;
}

// Reads the token when it is the byte; otherwise leaves it.
bool skipByte(LRScanner &sp, LRCharClass wanted)
{
    // The result is false both for another token and for a failed read, and no error is reported
    // here. Callers decide whether a missing byte matters.
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_NORMAL && cls == wanted)
        return true;
    // Only a token that was really read is given back; after a failed read there is nothing to
    // return to the scanner.
    if (stat == PS_NORMAL)
        sp.backup();
    return false;
}

// The text is copied into a string of its own, so it stays valid when the context later takes
// another value.
std::string valueText(LRExecContext &ctxt)
{
    return std::string(propertyValueText(ctxt).view());
}

} // namespace

// The node owns these three and each may still be null, which delete accepts. scriptObject is only
// referred to and must not be deleted here.
LRProperty::~LRProperty()
{
    delete target;
    delete variable;
    delete index;
}

// The caller takes ownership. Deleting through the LRExpression pointer reaches the destructor
// above, because that one overrides the base class's.
LRExpression *newProperty()
{
    return new LRProperty;
}

// Tries the forms from the most specific to the most general: effective, custom names, adjectives,
// global settings, and last a property of an object. The argument tells whether "the" came before
// the word; it decides whether a bare word may be a custom property or has to be a variable.
LRParseStatus LRProperty::parse(LRScanner &sp, bool the)
{
    setPosition(sp);
    // Kept from the scanner because the scanner is gone by the time the node is evaluated.
    scriptObject = sp.getObject();
    LRCharClass cls;
    const LRKeyword *kw = nullptr;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_ERROR)
        return PS_ERROR;
    if (stat != PS_NORMAL)
        return parseFailure(E_PROP_NOTHING_AFTER_THE, sp);
    // kw may be used only while this flag is true; a word that is no keyword goes to
    // parseCustomName instead.
    bool keyword = sp.lookup(KT_MAIN, kw) == PS_NORMAL;
    // effective is a modifier and not the property itself, so it sets a flag and the next word is
    // read and looked up afresh.
    if (keyword && kw->type == TT_PROPERTY && kw->which == P_EFFECTIVE) {
        effective = true;
        stat = sp.next(cls);
        if (stat == PS_ERROR)
            return PS_ERROR;
        if (stat != PS_NORMAL)
            return parseFailure(E_PROP_NOTHING_AFTER_THE, sp);
        keyword = sp.lookup(KT_MAIN, kw) == PS_NORMAL;
    }
    // Taken now, before further reads move the scanner on. parseObjectPart needs the spelling if
    // the word turns out to be a variable.
    LRStringRef word = sp.getToken();
    if (!keyword) {
        if (cls != CC_WORD)
            return parseFailure(E_PROP_UNKNOWN, sp);
        return parseCustomName(sp, the);
    }
    // "marked" is listed as a plural because it can be counted ("the number of marked cards").
    // Used as a property it stands for P_MARK; no other plural is accepted here.
    if (kw->type == TT_PROPERTY)
        which = kw->which;
    else if (kw->type == TT_PLURAL && kw->which == CT_MARKED)
        which = P_MARK;
    else
        return parseFailure(E_PROP_UNKNOWN, sp);

    // From here on which may be an adjusted number, such as 166 for "long name", and the tests
    // below see that number.
    if (isAdjective(which)) {
        if (parseAdjective(sp) != PS_NORMAL)
            return PS_ERROR;
        // A date or time form is complete: it takes no object, and its adjective stays in which
        // for evalDate.
        if (dateFunction != 0)
            return PS_NORMAL;
    }

    if (isGlobalOnlyProperty(int(which))) {
        global = true;
        // These two global settings may carry an index in brackets. Without one index stays null,
        // which evalIndex turns into empty text.
        if (which == P_DRAG_DATA || which == P_CLIPBOARD_DATA)
            return parseBracketIndex(sp, E_INDEX_BAD_EXPR, E_INDEX_NO_RBRACKET);
        return PS_NORMAL;
    }
    // The comparison comes first so that an opening parenthesis is taken only after tool. For
    // other words it must stay in the scanner, where parseObjectPart uses it to find the object.
    if (which == P_TOOL && skipByte(sp, CC_LPAREN)) { // tool()
        global = true;
        return skipByte(sp, CC_RPAREN) ? PS_NORMAL : parseFailure(E_ARG_NO_RPAREN, sp);
    }
    if (isGlobalUnlessOfProperty(int(which))) {
        // The tool is always the global one, even with an object after it.
        global = which == P_TOOL;
        // "of" decides between the two meanings of such a word: without it the setting is global,
        // with it the property belongs to the object that follows. For the tool the object is
        // still parsed, so its words are consumed, but eval and set test global before they look
        // at target.
        if (sp.skipToken(KT_MAIN, TT_OF, 0) != PS_NORMAL) {
            global = true;
            return PS_NORMAL;
        }
        return parseDesignation(sp, false);
    }
    return parseObjectPart(sp, the, word);
}

// After short, abbreviated, long, internet, english or system: a date or
// time function ends the reference; name, id or owner make the adjusted
// property number.
LRParseStatus LRProperty::parseAdjective(LRScanner &sp)
{
    // The two tests on each line cover the word standing alone and the word after another
    // adjective: "system date" makes 7 + 2000 = 2007, "short system date" makes 1 + 2000 = 2001.
    // The number test comes first, so no second word is consumed when the adjective itself is the
    // modifier. internet replaces the number before it instead of adding to it, so "long internet
    // date" becomes plain 4.
    if (which == P_SYSTEM || sp.skipToken(KT_MAIN, TT_PROPERTY, P_SYSTEM) == PS_NORMAL)
        which += A_PLUS_SYSTEM;
    else if (which == P_ENGLISH || sp.skipToken(KT_MAIN, TT_PROPERTY, P_ENGLISH) == PS_NORMAL)
        which += A_PLUS_ENGLISH;
    else if (sp.skipToken(KT_MAIN, TT_PROPERTY, P_INTERNET) == PS_NORMAL)
        which = P_INTERNET;
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_ERROR)
        return PS_ERROR;
    if (stat != PS_NORMAL)
        return parseFailure(E_PROP_NOTHING_AFTER_ADJECTIVE, sp);
    const LRKeyword *kw;
    if (sp.lookup(KT_MAIN, kw) != PS_NORMAL)
        return parseFailure(E_PROP_BAD_ADJECTIVE, sp);
    if (kw->type == TT_FUNCTION) {
        if (!isDateFunction(kw->which))
            return parseFailure(E_PROP_NO_DATE_FORM, sp);
        // Of the date and time functions, the internet form exists for the date alone.
        if (which == P_INTERNET && kw->which != F_DATE)
            return parseFailure(E_ARG_BAD_TERM, sp);
        // A value other than 0 marks the node as a date form, both for parse, which stops there,
        // and for eval.
        dateFunction = kw->which;
        return PS_NORMAL;
    }
    if (kw->type != TT_PROPERTY)
        return parseFailure(E_PROP_BAD_ADJECTIVE, sp);
    // Only these three properties have numbers reserved for their short, abbreviated and long
    // forms.
    if (kw->which != P_NAME && kw->which != P_ID && kw->which != P_OWNER)
        return parseFailure(E_PROP_ADJECTIVE, sp);
    // short, abbreviated and long follow the base number; other forms name
    // no property and are left for the object to refuse.
    if (which >= P_SHORT && which <= P_LONG)
        which += kw->which;
    return PS_NORMAL;
}

// A word that is no keyword: a variable holding the property's name, or a
// custom property. Either needs "the" and "of"; without them the parse
// fails quietly so that the expression parser can read the word otherwise.
LRParseStatus LRProperty::parseCustomName(LRScanner &sp, bool the)
{
    LRHandler *handler = sp.getHandler();
    LRStringRef word = sp.getToken();
    // A variable takes precedence over a custom property of the same name. Without a handler there
    // are no variables to search, so the word can only be a custom name.
    if (handler != nullptr && handler->findVariable(word, variable) == PS_NORMAL) {
        which = P_CUSTOM_BY_VARIABLE;
        // This index belongs to the variable, as for an array element that holds the property's
        // name. The node's own index stays null in this form.
        if (variable->parseIndex(sp) != PS_NORMAL)
            return PS_ERROR;
    } else {
        which = P_CUSTOM;
        // Kept as the script spells it; the name is not looked up or checked until the object is
        // asked.
        customName.assign(word.view());
        // The index stands directly after the name, so it has to be read before "of".
        if (parseBracketIndex(sp, E_PROP_BAD_INDEX, E_PROP_BAD_INDEX) != PS_NORMAL)
            return PS_ERROR;
    }
    // Returned without parseFailure, since the same word may be valid to another reader. By now
    // tokens may have been consumed and variable may be set, so the node must not be evaluated
    // after this result.
    if (!the || sp.skipToken(KT_MAIN, TT_OF, 0) != PS_NORMAL)
        return PS_ERROR;
    return parseDesignation(sp, false);
}

// An optional expression in square brackets into index.
LRParseStatus LRProperty::parseBracketIndex(LRScanner &sp, LRErrorCode failure, LRErrorCode missing)
{
    // A missing bracket is no failure: the index is optional and the scanner has not moved.
    if (!skipByte(sp, CC_LBRACKET))
        return PS_NORMAL;
    if (sp.parseExpression(false, true, index) != PS_NORMAL)
        return parseFailure(failure, sp);
    if (!skipByte(sp, CC_RBRACKET))
        return parseFailure(missing, sp);
    return PS_NORMAL;
}

// After an object property word: the object in parentheses, after "of" or
// after "the"; with none of them the word is a variable.
LRParseStatus LRProperty::parseObjectPart(LRScanner &sp, bool the, LRStringRef word)
{
    // The two property words that take an index here read it before the object, because the
    // brackets come before "of" or the parenthesis. The test on which keeps a bracket after other
    // words unread.
    if ((which == P_CUSTOM_KEYS || which == P_CUSTOM_PROPERTIES) &&
        parseBracketIndex(sp, E_PROP_BAD_INDEX, E_PROP_BAD_INDEX) != PS_NORMAL)
        return PS_ERROR;
    if (skipByte(sp, CC_LPAREN))
        return parseDesignation(sp, true);
    // skipToken runs first so that an "of" is consumed even when "the" was given. With "the" but
    // no "of", a designation is still required and the word can no longer be a variable.
    if (sp.skipToken(KT_MAIN, TT_OF, 0) == PS_NORMAL || the)
        return parseDesignation(sp, false);
    LRHandler *handler = sp.getHandler();
    if (handler == nullptr)
        return parseFailure(E_PROP_NO_VARIABLE, sp);
    // An existing variable is used if there is one; otherwise the word becomes a new variable of
    // the handler. which keeps the property's number, but eval and set look at variable first, so
    // the number no longer has an effect.
    if (handler->findVariable(word, variable) != PS_NORMAL &&
        handler->newVariable(word, word, variable) != PS_NORMAL)
        return parseFailure(E_PROP_NO_VARIABLE, sp);
    return PS_NORMAL;
}

// Reads what follows "of" or the opening parenthesis into target. Only P_NUMBER has a second
// reading, the count, and that is tried first.
LRParseStatus LRProperty::parseDesignation(LRScanner &sp, bool parenthesised)
{
    // A snapshot of the whole scanner state. parseCount may read two tokens before it gives up, as
    // with "card 3", so a single backup would not be enough to return here.
    LRScanner saved(sp);
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_ERROR)
        return PS_ERROR;
    if (stat != PS_NORMAL)
        return parseFailure(E_PROP_NOTHING_AFTER_OF, sp);
    // The read only proved that something follows; the token goes back for parseCount or the chunk
    // to read.
    sp.backup();
    if (which == P_NUMBER) {
        stat = parseCount(sp);
        // Both success and a real error end here. Only PS_NO_MATCH lets the words be read again as
        // an object.
        if (stat != PS_NO_MATCH)
            return stat;
        sp.restore(saved);
    }
    delete target;
    target = new LRChunk(false);
    if (target->parse(sp, false) != PS_NORMAL)
        return parseFailure(E_PROP_BAD_DESIGNATION, sp);
    if (parenthesised)
        skipByte(sp, CC_RPAREN);
    return PS_NORMAL;
}

// "the number of" and a plural chunk word (with card or background before
// a plural control word) makes a count; PS_NO_MATCH when the words are an
// object designation instead (the number of card 3).
LRParseStatus LRProperty::parseCount(LRScanner &sp)
{
    LRCharClass cls;
    const LRKeyword *kw;
    if (sp.next(cls) != PS_NORMAL)
        return PS_NO_MATCH;
    if (isPlural(sp, cls, kw)) {
        countType = kw->which;
        // The word after "marked" is optional, so the result is ignored: "marked" and "marked
        // cards" count the same thing.
        if (countType == CT_MARKED)
            sp.skipToken(KT_MAIN, TT_PLURAL, CT_CARD);
    } else if (cls == CC_WORD && sp.lookup(KT_MAIN, kw) == PS_NORMAL && kw->type == TT_CHUNK &&
               (kw->which == CT_CARD || kw->which == CT_BACKGROUND)) {
        // Saved because isPlural below overwrites kw with the next word. In "the number of card"
        // followed by a plural, this is the card and the later kw is what gets counted.
        uint32_t scope = kw->which;
        // Plurals numbered up to CT_GROUP are not accepted after card or background; with them, or
        // with no plural at all, the words are left to be read as an object.
        if (sp.next(cls) != PS_NORMAL || !isPlural(sp, cls, kw) || kw->which <= CT_GROUP)
            return PS_NO_MATCH;
        layer = scope;
        countType = kw->which;
    } else {
        return PS_NO_MATCH;
    }
    // Types numbered above CT_FIELD are counted within a text, so they need a container and "of"
    // or "in" is required. The others may stand alone, as in "the number of cards".
    bool text = countType > CT_FIELD;
    // Created before "of" is looked for, so target exists for a count without a container too;
    // eval calls countChunks on it without a null test.
    target = new LRChunk(false);
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_ERROR)
        return PS_ERROR;
    // Nothing more to read is a complete count for objects but an error for text.
    if (stat != PS_NORMAL)
        return text ? parseFailure(E_PROP_TEXT_COUNT_ALONE, sp) : PS_NORMAL;
    if (cls == CC_WORD && sp.lookup(KT_MAIN, kw) == PS_NORMAL &&
        (kw->type == TT_OF || kw->type == TT_IN)) {
        // An optional "the" before the counted chunk ("of the first line of
        // x", "of the x"); but before a function or property it starts the
        // container expression ("of the frontScripts") and is left for it.
        LRScanner beforeThe(sp);
        bool the = sp.skipToken(KT_MAIN, TT_THE, 0) == PS_NORMAL;
        // Looks one word past "the" and then always rewinds to before it. In "of the first line of
        // x" the "the" is consumed again and passed on as a flag; in "of the frontScripts" it
        // stays in the scanner as the start of the expression.
        if (the) {
            LRCharClass next;
            const LRKeyword *word = nullptr;
            bool startsExpression = sp.next(next) == PS_NORMAL && next == CC_WORD &&
                                    sp.lookup(KT_MAIN, word) == PS_NORMAL &&
                                    (word->type == TT_FUNCTION || word->type == TT_PROPERTY);
            sp.restore(beforeThe);
            if (startsExpression)
                the = false;
            else
                sp.skipToken(KT_MAIN, TT_THE, 0);
        }
        if (target->parse(sp, the) != PS_NORMAL)
            return parseFailure(E_PROP_BAD_DESIGNATION, sp);
        return PS_NORMAL;
    }
    // The token belongs to whatever follows the count, so an object count gives it back and ends
    // normally.
    sp.backup();
    return text ? parseFailure(E_PROP_TEXT_COUNT_NO_OF, sp) : PS_NORMAL;
}

// The date and time forms and the folder listings.
LRExecStatus LRProperty::evalDate(LRExecContext &ctxt)
{
    // The largest value parseAdjective can leave for a date form is 2007, so the narrowing loses
    // nothing.
    uint16_t form = uint16_t(which);
    switch (dateFunction) {
    // The clocks and listings know only a plain and a long form, chosen by exact comparison. The
    // three clocks share one routine and differ in the factor: 1000 for milliseconds, 1 for
    // seconds, 60 for ticks.
    case F_MILLISEC: answerClock(ctxt, 1000.0, which == P_LONG); break;
    case F_SEC: answerClock(ctxt, 1.0, which == P_LONG); break;
    case F_TICK: answerClock(ctxt, 60.0, which == P_LONG); break;
    case F_DIRECTORIES:
    case F_FILES:
        // One routine serves both listings, with the flag choosing files over folders. A false
        // result is reported as the secure mode error.
        if (!answerFolderListing(ctxt, dateFunction == F_FILES, which == P_LONG))
            return fail(E_SECURE_MODE);
        break;
    case F_DATE: currentDate(form, ctxt); break;
    case F_DATE_FORMAT: systemDateFormat(form, ctxt); break;
    case F_MONTH_NAMES: monthNames(form, ctxt); break;
    case F_TIME: currentTime(form, ctxt); break;
    case F_WEEKDAY_NAMES: weekdayNames(form, ctxt); break;
    default:
        // Not reached through parse, which stores only functions that isDateFunction accepts. It
        // guards against a dateFunction set in another way or added in one place only.
        fprintf(stderr, "LRProperty: ERROR bad function in eval\n");
        return ES_ERROR;
    }
    return ES_NORMAL;
}

// The text of the bracketed index, empty without one.
LRExecStatus LRProperty::evalIndex(LRExecContext &ctxt, std::string &text) const
{
    // Cleared first, so the caller never sees old text, either when there is no index or when
    // evaluation fails.
    text.clear();
    if (index == nullptr)
        return ES_NORMAL;
    // Evaluated in a context of its own, because during set the caller's context holds the value
    // about to be stored and the index would overwrite it.
    LRExecContext value(ctxt);
    if (index->eval(value) != ES_NORMAL) {
        return fail(E_PROP_INDEX_FAILED);
    }
    text = valueText(value);
    return ES_NORMAL;
}

// The property name a variable holds (P_CUSTOM_BY_VARIABLE).
LRExecStatus LRProperty::objectName(LRExecContext &ctxt, std::string &name)
{
    // A separate context for the same reason as in evalIndex: set still needs the value in ctxt
    // after the name is known.
    LRExecContext value(ctxt);
    if (variable->eval(value) != ES_NORMAL)
        return ES_ERROR;
    name = valueText(value);
    return ES_NORMAL;
}

// The order of the tests matters, since more than one field can be set: a tool reference with an
// object has both global and target, and a word that became a variable still has its property
// number. Object properties come last and rely on parse having filled target.
LRExecStatus LRProperty::eval(LRExecContext &ctxt)
{
    // P_CUSTOM_BY_VARIABLE is excepted because there the variable holds the property's name, not
    // the value wanted.
    if (variable != nullptr && which != P_CUSTOM_BY_VARIABLE)
        return variable->eval(ctxt);
    if (dateFunction != 0)
        return evalDate(ctxt);
    if (global) {
        LRExecStatus stat = getGlobalProperty(*this, ctxt);
        // "Not found" is an internal answer, turned into a reported error here. Other statuses
        // pass through unchanged.
        if (stat == ES_NOT_FOUND) {
            return fail(E_PROP_NOT_ANSWERED);
        }
        return stat;
    }
    if (countType != 0) {
        // layer is 0 unless card or background stood before the plural word.
        if (target->countChunks(LRChunkType(countType), LRChunkType(layer), ctxt) != ES_NORMAL) {
            return fail(E_PROP_COUNT_FAILED);
        }
        return ES_NORMAL;
    }
    std::string key;
    LRExecStatus stat;
    if (which == P_CUSTOM || which == P_CUSTOM_KEYS || which == P_CUSTOM_PROPERTIES) {
        if (evalIndex(ctxt, key) != ES_NORMAL)
            return ES_ERROR;
        // The context carries the property's name in and its value out. For P_CUSTOM_KEYS and
        // P_CUSTOM_PROPERTIES parse leaves customName empty, and what the script gave in brackets
        // goes along as the key.
        ctxt.copyText(customName.data(), uint32_t(customName.size()));
        stat = target->getProperty(int(which), ctxt, LRStringRef(key), effective);
    } else if (which == P_CUSTOM_BY_VARIABLE) {
        std::string name;
        if (objectName(ctxt, name) != ES_NORMAL)
            return ES_ERROR;
        ctxt.copyText(name.data(), uint32_t(name.size()));
        // The name comes from the variable at each evaluation, so the same node can address
        // different properties. This form has no key of its own.
        stat = target->getProperty(int(which), ctxt, LRStringRef(), effective);
    } else {
        stat = target->getProperty(int(which), ctxt, LRStringRef(), effective);
    }
    if (stat != ES_NORMAL) {
        return fail(E_PROP_OBJECT_NOT_ANSWERED);
    }
    return ES_NORMAL;
}

// On entry ctxt holds the value to store, so nothing here may evaluate into it. The custom name
// therefore goes to the object as a separate argument, whereas eval passes it through the context.
LRExecStatus LRProperty::set(LRExecContext &ctxt)
{
    if (variable != nullptr && which != P_CUSTOM_BY_VARIABLE)
        return variable->set(ctxt, false);
    // A date or time form has neither the global flag nor a target, so an attempt to set one is
    // treated as not found and reported. The message includes the value that could not be stored.
    if (global || target == nullptr) {
        LRExecStatus stat = global ? setGlobalProperty(*this, ctxt) : ES_NOT_FOUND;
        if (stat == ES_NOT_FOUND) {
            return fail(E_PROP_NO_GLOBAL_FORM, LRStringRef(valueText(ctxt)));
        }
        return stat;
    }
    std::string key;
    std::string name;
    if (which == P_CUSTOM || which == P_CUSTOM_KEYS || which == P_CUSTOM_PROPERTIES) {
        if (evalIndex(ctxt, key) != ES_NORMAL)
            return ES_ERROR;
        name = customName;
    } else if (which == P_CUSTOM_BY_VARIABLE && objectName(ctxt, name) != ES_NORMAL) {
        // The name is fetched inside the condition, so it is filled in when control moves on;
        // other properties reach the call below with key and name both empty.
        return ES_ERROR;
    }
    if (target->setProperty(int(which), ctxt, LRStringRef(key), LRStringRef(name), effective) !=
        ES_NORMAL) {
        return fail(E_PROP_REFUSED, LRStringRef(valueText(ctxt)));
    }
    return ES_NORMAL;
}

// Runs the ordinary chunk parser on the text and resolves the result at once; the chunk lives only
// for this call, while the object returned is not owned by the caller. Text that does not parse
// and text that names nothing both give null.
LRObject *objectFromText(std::string_view text, LRExecContext &ctxt)
{
    // A string_view need not end in a zero byte, but the scanner is given a C string. The copy is
    // declared before the scanner and the chunk, so it outlives both.
    std::string copy(text);
    // With no handler passed, a bare word in the text is not matched against script variables by
    // the property parser.
    LRScanner sp(ctxt.object, nullptr, copy.c_str());
    LRChunk chunk(false);
    // A failed designation is an ordinary outcome here, so errors are held back. There is no
    // return between this call and allowErrors below; a new early exit would have to call it too.
    LRlockstate.suppressErrors();
    LRParseStatus parsed = chunk.parse(sp, false);
    LRObject *found = nullptr;
    uint32_t cardId = 0;
    if (parsed == PS_NORMAL) {
        // Resolving may evaluate expressions, so it works on a separate context and leaves the
        // value in the caller's alone.
        LRExecContext lookup(ctxt);
        if (chunk.getObject(lookup, found, cardId, false) != ES_NORMAL)
            found = nullptr;
    }
    LRlockstate.allowErrors();
    return found;
}
