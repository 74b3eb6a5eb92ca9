/*
 * Replaces the argument's text with its MD5 digest.
 */
#include "functions/LRDigestFunctions.h"

#include "core/LRMd5.h"
#include "script/LRExecContext.h"

LRExecStatus LRMd5digestFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_MD5DIGEST_ARG))
        return ES_ERROR;
    makeText(ctxt);
    LRMd5State state;
    md5Init(state);
    md5Append(state, reinterpret_cast<const uint8_t *>(ctxt.text.ptr), ctxt.text.length);
    uint8_t digest[16];
    md5Finish(state, digest);
    // The length is passed explicitly because the raw digest may contain zero bytes.
    ctxt.copyText(reinterpret_cast<const char *>(digest), 16);
    return ES_NORMAL;
}
