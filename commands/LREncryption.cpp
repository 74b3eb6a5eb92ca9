/*
 * Parses and runs the cipher and RSA commands. Parsing collects the operands as expressions; exec
 * evaluates the options first, copying each into a string of its own, and the data last, so that
 * the data can stay in the shared context without a copy. The library call fills an output block
 * or an error text, and one common step hands either of them to the script. A failed operation is
 * not an execution error: the script goes on and finds the text in the result.
 */
#include "commands/LREncryption.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"

namespace {

// The execution errors share their numbers with the stream commands'.
constexpr LRErrorCode E_ENCRYPT_EVAL_OPTION = E_STREAM_NAME;
// This one is for the data to be worked on; the constant above covers the options, such as cipher,
// key, key size, salt and vector.
constexpr LRErrorCode E_ENCRYPT_EVAL_DATA = E_READ_AT;

// Skips one word of the encryption keyword table if it comes next and says whether it did.
bool skipOption(LRScanner &sp, LREncryptWord word)
{
    return sp.skipToken(KT_ENCRYPT, TT_PLAIN, word) == PS_NORMAL;
}


// Puts the output into "it" and empties the result, or leaves "it" alone
// and the failure's text in the result.
LRExecStatus deliver(bool done, LRCryptoOutput &out, const char *error, LRExecContext &ctxt,
                     LRVariableRef *it)
{
    // The status stays normal, so a script has to look at the result to notice the failure.
    if (!done) {
        LRresult->setText(LRStringRef(error));
        return ES_NORMAL;
    }
    // The source may be a view of "it": the context lets it go first.
    ctxt.clear();
    // When takeText accepts the block, the variable owns it from then on and it must not be freed
    // here. Otherwise the text is set through the context and the block is still ours to free.
    if (!it->takeText(out.block, out.capacity, out.length)) {
        ctxt.text = LRStringRef(out.block, out.length);
        ctxt.format = VF_TEXT;
        it->set(ctxt, false);
        // The context still refers to the block and must let go of it before the block is freed.
        ctxt.clear();
        free(out.block);
    }
    LRresult->clear(false);
    return ES_NORMAL;
}

} // namespace

LRCipherStatement::~LRCipherStatement()
{
    delete cipher;
    delete source;
    delete key;
    delete keySize;
    delete salt;
    delete iv;
    delete it;
}

// The clauses are read in a fixed order: source, cipher, secret, salt and vector, key size. Only
// the last three of these operands may be missing.
LRParseStatus LRCipherStatement::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.parseExpression(false, true, source) != PS_NORMAL)
        return fail(E_ENCRYPT_BAD_SOURCE, sp);
    if (!skipOption(sp, EW_USING))
        return fail(E_ENCRYPT_NO_USING, sp);
    if (sp.parseExpression(false, true, cipher) != PS_NORMAL)
        return fail(E_ENCRYPT_BAD_CIPHER, sp);
    if (!skipWord(sp, "with"))
        return fail(E_ENCRYPT_NO_WITH, sp);
    // "key" means the bytes are used as they are given. Without either word the secret counts as a
    // password, so "with x" and "with password x" parse alike.
    if (skipOption(sp, EW_KEY)) {
        password = false;
    } else {
        password = true;
        skipOption(sp, EW_PASSWORD);
    }
    // A single term, so that "and" is not taken into it.
    if (sp.parseExpression(true, false, key) != PS_NORMAL)
        return fail(E_ENCRYPT_BAD_KEY, sp);
    // parseSaltAndIv has already reported its error, so only the status is passed on.
    if (skipWord(sp, "and") && parseSaltAndIv(sp) != PS_NORMAL)
        return PS_ERROR;
    if (sp.skipToken(KT_MAIN, TT_PREP, PT_AT) == PS_NORMAL) {
        if (sp.parseExpression(true, false, keySize) != PS_NORMAL)
            return fail(E_ENCRYPT_BAD_KEY_SIZE, sp);
        LRCharClass cls;
        const LRKeyword *word = nullptr;
        if (sp.next(cls) != PS_NORMAL || sp.lookup(KT_ENCRYPT, word) != PS_NORMAL)
            return fail(E_ENCRYPT_NO_BIT, sp);
    }
    return getItVariable(sp, it);
}

// After the "and" that follows the key: a salt (password mode only) with an
// optional "and" and vector, or the vector.
LRParseStatus LRCipherStatement::parseSaltAndIv(LRScanner &sp)
{
    // A raw key admits no salt, so "with key k and salt s" fails, while "with password p and salt
    // s and iv v" fills both members.
    if (skipOption(sp, EW_SALT)) {
        if (!password)
            return fail(E_ENCRYPT_SALT_OR_IV, sp);
        if (sp.parseExpression(true, false, salt) != PS_NORMAL)
            return fail(E_ENCRYPT_BAD_SALT, sp);
        // A salt may stand alone; once a second "and" is read, the vector is required.
        if (!skipWord(sp, "and"))
            return PS_NORMAL;
    }
    if (!skipOption(sp, EW_IV))
        return fail(E_ENCRYPT_SALT_OR_IV, sp);
    if (sp.parseExpression(true, false, iv) != PS_NORMAL)
        return fail(E_ENCRYPT_BAD_IV, sp);
    return PS_NORMAL;
}

LRExecStatus LRCipherStatement::exec(LRExecContext &ctxt)
{
    LRresult->clear(false);
    // The request holds only references into these strings, so they must live until cipherData
    // returns. They are copies because ctxt is reused for each evaluation.
    std::string cipherName, secret, saltBytes, ivBytes;
    if (!evalTextCopy(cipher, ctxt, cipherName) || !evalTextCopy(key, ctxt, secret))
        return fail(E_ENCRYPT_EVAL_OPTION);
    LRCipherRequest request;
    if (keySize != nullptr) {
        if (keySize->eval(ctxt) != ES_NORMAL || !ctxt.textToNumber())
            return fail(E_ENCRYPT_EVAL_OPTION);
        // Rounds to a whole number and limits it to the range of the field before converting:
        // 127.6 becomes 128, -5 becomes 0, and 5000000000 becomes UINT32_MAX. Converting an
        // out-of-range double directly would be undefined.
        double bits = std::nearbyint(ctxt.number);
        request.keyBits = bits <= 0 ? 0 : bits >= double(UINT32_MAX) ? UINT32_MAX : uint32_t(bits);
    }
    // Declared outside the blocks below because the request keeps pointers to them.
    LRStringRef saltRef, ivRef;
    if (salt != nullptr) {
        if (!evalTextCopy(salt, ctxt, saltBytes))
            return fail(E_ENCRYPT_EVAL_OPTION);
        saltRef = LRStringRef(std::string_view(saltBytes));
        request.salt = &saltRef;
    }
    if (iv != nullptr) {
        if (!evalTextCopy(iv, ctxt, ivBytes))
            return fail(E_ENCRYPT_EVAL_OPTION);
        ivRef = LRStringRef(std::string_view(ivBytes));
        request.iv = &ivRef;
    }
    // Evaluated last: any later evaluation in ctxt would replace the text that the request refers
    // to.
    if (source->eval(ctxt) != ES_NORMAL)
        return fail(E_ENCRYPT_EVAL_DATA);
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    request.decrypt = decrypt;
    request.cipherName = LRStringRef(std::string_view(cipherName));
    // An array has no single text, so it is passed as empty data.
    request.data = ctxt.format == VF_ARRAY ? LRStringRef() : ctxt.text;
    request.key = LRStringRef(std::string_view(secret));
    request.password = password;
    LRCryptoOutput out;
    LRCipherFailure failure;
    char error[256];
    bool done = cipherData(request, out, failure, error);
    return deliver(done, out, error, ctxt, it);
}

LRRsaStatement::~LRRsaStatement()
{
    delete data;
    delete key;
    delete passPhrase;
    delete it;
}

LRParseStatus LRRsaStatement::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.parseExpression(false, true, data) != PS_NORMAL)
        return fail(E_RSA_BAD_DATA, sp);
    if (!skipWord(sp, "with"))
        return fail(E_ENCRYPT_NO_WITH, sp);
    // The word before the key selects its kind. Without one the key is taken as a private key, so
    // "privatekey" is optional.
    if (skipOption(sp, EW_PUBLICKEY)) {
        kind = KK_PUBLIC_KEY;
    } else if (skipOption(sp, EW_CERT)) {
        kind = KK_CERTIFICATE;
    } else {
        kind = KK_PRIVATE_KEY;
        skipOption(sp, EW_PRIVATEKEY);
    }
    if (sp.parseExpression(true, false, key) != PS_NORMAL)
        return fail(E_ENCRYPT_NO_WITH, sp);
    // "and" before anything but "password" is read and left unused.
    if (skipWord(sp, "and") && skipOption(sp, EW_PASSWORD)
        && sp.parseExpression(true, false, passPhrase) != PS_NORMAL)
        return fail(E_ENCRYPT_NO_WITH, sp);
    return getItVariable(sp, it);
}

// Follows the same plan as the cipher commands: key and pass phrase are copied out of ctxt, then
// the data is evaluated and left there.
LRExecStatus LRRsaStatement::exec(LRExecContext &ctxt)
{
    LRresult->clear(false);
    std::string keyBytes, phrase;
    if (!evalTextCopy(key, ctxt, keyBytes))
        return fail(E_ENCRYPT_EVAL_OPTION);
    LRStringRef phraseRef;
    if (passPhrase != nullptr) {
        if (!evalTextCopy(passPhrase, ctxt, phrase))
            return fail(E_ENCRYPT_EVAL_OPTION);
        phraseRef = LRStringRef(std::string_view(phrase));
    }
    if (data->eval(ctxt) != ES_NORMAL)
        return fail(E_ENCRYPT_EVAL_DATA);
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    LRStringRef bytes = ctxt.format == VF_ARRAY ? LRStringRef() : ctxt.text;
    LRCryptoOutput out;
    char error[256];
    // A null phrase means that none was given, whereas a given but empty one arrives as a pointer
    // to an empty text.
    bool done = rsaOperation(operation, bytes, out, LRStringRef(std::string_view(keyBytes)), kind,
                             passPhrase != nullptr ? &phraseRef : nullptr, error);
    return deliver(done, out, error, ctxt, it);
}
