/*
 * Connects script functions to the resource, folder, alias and cipher services, and gives fixed or
 * pass-through answers for the registry, mciSendString and file path keywords. A resource call
 * goes through the secure mode check, the copying of its arguments into texts, and then the
 * subclass's run on a cleared context. The set resource function has its own eval because it also
 * tests two arguments together. The folder and alias functions evaluate their operand into the
 * context and hand that same context to the service.
 */
#include "functions/LROperatingSystemFunctions.h"

#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRVariable.h"
#include "system/LRCrypto.h"
#include "system/LRResources.h"

namespace {

const LRStringRef kNotSupported("not supported");


} // namespace

LRExecStatus LRResourceFunction::eval(LRExecContext &ctxt)
{
    if (LRsecuremode)
        return fail(E_RESOURCE_SECURE);
    // An omitted argument leaves its string empty, so run looks at args[i] where absent and empty
    // must differ.
    std::string texts[6];
    for (uint16_t i = 0; i < argCount; i++) {
        if (args[i] != nullptr && !evalTextCopy(args[i], ctxt, texts[i])) {
            ctxt.clear();
            return fail(E_RESOURCE_ARG);
        }
        // Checked inside the loop, so a type of the wrong length stops the call before later
        // arguments are evaluated. A typeArgument() of -1 matches no index and turns the check
        // off.
        if (int(i) == typeArgument() && texts[i].size() != 4) {
            ctxt.clear();
            return fail(E_RESOURCE_ARG);
        }
    }
    ctxt.clear();
    run(ctxt, texts);
    return ES_NORMAL;
}

void LRCopyresourceFunction::run(LRExecContext &, const std::string (&texts)[6])
{
    // The null pointer marks an omitted fifth argument, which an empty string could not tell from
    // one given as empty.
    copyResource(texts[0], texts[1], &texts[2], &texts[3], args[4] != nullptr ? &texts[4] : nullptr);
}

void LRDeleteresourceFunction::run(LRExecContext &, const std::string (&texts)[6])
{
    deleteResource(texts[0], texts[1], texts[2]);
}

void LRGetresourceFunction::run(LRExecContext &ctxt, const std::string (&texts)[6])
{
    getResource(texts[0], texts[1], texts[2], ctxt);
}

void LRGetresourcesFunction::run(LRExecContext &ctxt, const std::string (&texts)[6])
{
    std::string list;
    // When getResources answers false, the context stays as eval cleared it and the function
    // returns empty.
    if (getResources(texts[0], args[1] != nullptr ? &texts[1] : nullptr, list))
        ctxt.copyText(list.data(), uint32_t(list.size()));
}

LRExecStatus LRSetresourceFunction::eval(LRExecContext &ctxt)
{
    if (LRsecuremode)
        return fail(E_RESOURCE_SECURE);
    std::string texts[6];
    for (uint16_t i = 0; i < 6; i++) {
        // Each rule is tested as soon as its values exist: the type length at index 1, and at
        // index 3 that the third and fourth arguments are not both empty. One empty text beside
        // "logo" passes; two empty texts fail before the fifth argument is evaluated.
        if (!evalTextCopy(args[i], ctxt, texts[i]) || (i == 1 && texts[1].size() != 4)
            || (i == 3 && texts[2].empty() && texts[3].empty())) {
            ctxt.clear();
            return fail(E_RESOURCE_ARG);
        }
    }
    ctxt.clear();
    run(ctxt, texts);
    return ES_NORMAL;
}

void LRSetresourceFunction::run(LRExecContext &, const std::string (&texts)[6])
{
    setResource(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);
}

LRExecStatus LRSpecialfolderpathFunction::eval(LRExecContext &ctxt)
{
    if (LRsecuremode)
        return fail(E_SECURE_MODE);
    if (!evalOperand(args[0], ctxt, E_SPECIALFOLDERPATH_ARG))
        return ES_ERROR;
    makeText(ctxt);
    getSpecialFolderPath(ctxt);
    return ES_NORMAL;
}

LRExecStatus LRAliasreferenceFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_ALIASREFERENCE_ARG))
        return ES_ERROR;
    makeText(ctxt);
    resolveAlias(ctxt);
    return ES_NORMAL;
}

LRExecStatus LRCiphernamesFunction::eval(LRExecContext &ctxt)
{
    listCiphers(ctxt);
    return ES_NORMAL;
}

LRExecStatus LRQueryregistryFunction::eval(LRExecContext &ctxt)
{
    if (LRsecuremode)
        return fail(E_REGISTRY_SECURE);
    if (!evalOperand(args[0], ctxt, E_QUERYREGISTRY_ARG))
        return ES_ERROR;
    // A type variable is named but gets no value here.
    LRresult->setText(kNotSupported);
    ctxt.clear();
    return ES_NORMAL;
}

LRExecStatus LRSetregistryFunction::eval(LRExecContext &ctxt)
{
    if (LRsecuremode)
        return fail(E_REGISTRY_SECURE);
    const uint16_t order[3] = {2, 0, 1}; // the type (when given), the key, the value
    for (uint16_t i : order)
        if (args[i] != nullptr && !evalOperand(args[i], ctxt, E_REGISTRY_ARG))
            return ES_ERROR;
    // Reached only when every given operand has evaluated, so a failing operand returns without
    // this text being set.
    LRresult->setText(kNotSupported);
    setTruth(ctxt, false);
    return ES_NORMAL;
}

LRExecStatus LRDeleteregistryFunction::eval(LRExecContext &ctxt)
{
    if (LRsecuremode)
        return fail(E_REGISTRY_SECURE);
    if (!evalOperand(args[0], ctxt, E_REGISTRY_ARG))
        return ES_ERROR;
    LRresult->setText(kNotSupported);
    setTruth(ctxt, false);
    return ES_NORMAL;
}

LRExecStatus LRMcisendstringFunction::eval(LRExecContext &ctxt)
{
    if (args[0] == nullptr)
        return fail(E_MCISENDSTRING_ARG);
    return evalOperand(args[0], ctxt, E_MCISENDSTRING_ARG) ? ES_NORMAL : ES_ERROR;
}

LRExecStatus LRLongfilepathFunction::eval(LRExecContext &ctxt)
{
    // The evaluated operand stays in the context as the answer, and without a makeText call it is
    // not forced into text.
    return evalOperand(args[0], ctxt, E_LONGFILEPATH_ARG) ? ES_NORMAL : ES_ERROR;
}

LRExecStatus LRShortfilepathFunction::eval(LRExecContext &ctxt)
{
    return evalOperand(args[0], ctxt, E_SHORTFILEPATH_ARG) ? ES_NORMAL : ES_ERROR;
}
