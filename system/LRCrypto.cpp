/*
 * Encrypts and decrypts data, runs RSA operations and lists ciphers through an OpenSSL library
 * loaded at run time. Each public function calls ensureCryptoLoaded() before it touches an lrssl
 * function. cipherData() settles the salt, key and vector, then runCipher() fills the output;
 * rsaOperation() loads a key and hands it to runRsa(). Successful output is a malloc block with a
 * zero byte after its counted length, and a failed operation leaves no block behind.
 */
#include "system/LRCrypto.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/LRGlobals.h"
#include "core/LRMd5.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "system/LRSslLibrary.h"

namespace {

const char kSaltedTag[8] = {'S', 'a', 'l', 't', 'e', 'd', '_', '_'};
constexpr uint32_t kSaltLength = 8;
// The header in front of password-encrypted data takes 8 + 8 = 16 bytes.
constexpr uint32_t kHeaderLength = sizeof kSaltedTag + kSaltLength;
// The library takes int lengths: data passes through in pieces.
constexpr uint32_t kPieceLength = 1u << 30;
constexpr uint64_t kHugeOutput = 8u << 20;

void setText(char (&error)[256], const char *text)
{
    // Longer texts are cut to 255 characters and the zero.
    snprintf(error, sizeof error, "%s", text);
}

// The library's error text, or the fallback when it recorded none.
void setLibraryText(char (&error)[256], const char *fallback)
{
    if (getCryptoErrorText(error) == 0 && error[0] == '\0')
        setText(error, fallback);
}

bool allocate(LRCryptoOutput &out, uint64_t size)
{
    // The capacity is kept in 32 bits, so larger sizes are refused before anything is allocated.
    if (size >= UINT32_MAX)
        return false;
    out.block = static_cast<char *>(std::malloc(size));
    if (out.block == nullptr)
        return false;
    // A large output is written once from start to end: huge pages spare
    // the system a fault for every small page (a hint; refusal is fine).
    if (size >= kHugeOutput) {
        const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
        // The start is rounded up and the end down, because madvise() wants a page-aligned start
        // and the edge pages may hold other heap data. With 4096-byte pages a block at 0x10010
        // starts at 0x11000.
        uintptr_t start = (uintptr_t(out.block) + page - 1) & ~(page - 1);
        uintptr_t end = (uintptr_t(out.block) + size) & ~(page - 1);
        if (end > start)
            madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
    }
    out.capacity = uint32_t(size);
    out.length = 0;
    return true;
}

void release(LRCryptoOutput &out)
{
    std::free(out.block);
    // Resetting the struct keeps the caller from seeing the freed pointer.
    out = LRCryptoOutput();
}

// The first bytes of value, zero-padded to the length.
void copyPadded(uint8_t *to, uint32_t length, LRStringRef value)
{
    // A salt of "ab" becomes 61 62 and six zero bytes; a value longer than length is cut.
    memset(to, 0, length);
    if (value.ptr != nullptr)
        memcpy(to, value.ptr, std::min(length, value.length));
}

// The key and vector of `openssl enc` with MD5 and one iteration: the
// stream D1 D2 ... with Di = MD5(Di-1, password, salt) cut into the key and
// then the vector.
void deriveKeyAndIv(LRStringRef password, const uint8_t *salt, uint8_t *key, uint32_t keyLength,
                    uint8_t *iv, uint32_t ivLength)
{
    uint8_t digest[16];
    uint32_t have = 0;
    // A 24-byte key and an 8-byte vector need 32 bytes, so two digests: the key takes D1 and the
    // first half of D2, the vector the second half of D2.
    uint32_t want = keyLength + ivLength;
    bool first = true;
    while (have < want) {
        LRMd5State state;
        md5Init(state);
        // From the second round on, the previous digest goes in first; the order digest, password,
        // salt must match openssl or its files will not decrypt.
        if (!first)
            md5Append(state, digest, sizeof digest);
        md5Append(state, reinterpret_cast<const uint8_t *>(password.ptr), password.length);
        md5Append(state, salt, kSaltLength);
        md5Finish(state, digest);
        first = false;
        for (uint32_t i = 0; i < sizeof digest && have < want; i++, have++) {
            if (have < keyLength)
                key[have] = digest[i];
            else
                iv[have - keyLength] = digest[i];
        }
    }
}

// Runs the context over the data into out after what it holds already.
bool runCipher(EVP_CIPHER_CTX *cipher, LRStringRef data, LRCryptoOutput &out)
{
    // The caller must have allocated room for the data, one extra block and the final zero, as no
    // capacity is checked here.
    const auto *in = reinterpret_cast<const unsigned char *>(data.ptr);
    uint32_t left = data.length;
    while (left > 0) {
        uint32_t piece = std::min(left, kPieceLength);
        int written = 0;
        if (lrssl::EVP_CipherUpdate(cipher, reinterpret_cast<unsigned char *>(out.block + out.length),
                                    &written, in, int(piece))
            != 1)
            return false;
        // A block cipher may hold back a partial block, so written can differ from piece and only
        // written moves the output on.
        out.length += uint32_t(written);
        in += piece;
        left -= piece;
    }
    int written = 0;
    // Writes out what the context held back. When decrypting with padding, this is where a wrong
    // key or damaged data usually shows.
    if (lrssl::EVP_CipherFinal_ex(cipher, reinterpret_cast<unsigned char *>(out.block + out.length),
                                  &written)
        != 1)
        return false;
    out.length += uint32_t(written);
    // The zero lies after the counted length and is not part of the data.
    out.block[out.length] = '\0';
    return true;
}

// Frees the context on every way out of cipherData(). It calls the library on construction, so it
// may be created only after the library is loaded, and ctx must be checked for null.
struct CipherContext {
    EVP_CIPHER_CTX *ctx = lrssl::EVP_CIPHER_CTX_new();
    ~CipherContext() { lrssl::EVP_CIPHER_CTX_free(ctx); }
};

} // namespace

bool cipherData(const LRCipherRequest &request, LRCryptoOutput &out, LRCipherFailure &failure,
                char (&error)[256])
{
    // Overwritten without freeing, so the caller must not pass in a block it still owns.
    out = LRCryptoOutput();
    error[0] = '\0';
    // The default reason; only the cases with a more specific cause replace it.
    failure = CF_LIBRARY;
    if (!ensureCryptoLoaded()) {
        setText(error, "ssl library not found");
        return false;
    }
    // Drops errors left by earlier calls, so that the text reported belongs to this one.
    lrssl::ERR_clear_error();
    std::string name(request.cipherName.view());
    const EVP_CIPHER *type = lrssl::EVP_get_cipherbyname(name.c_str());
    if (type == nullptr) {
        failure = CF_BAD_CIPHER_NAME;
        setText(error, "invalid cipher name");
        return false;
    }
    CipherContext cipher;
    const int encrypt = request.decrypt ? 0 : 1;
    // This first call sets only the cipher and the direction. The key has to wait, because its
    // length may still change.
    if (cipher.ctx == nullptr
        || lrssl::EVP_CipherInit_ex(cipher.ctx, type, nullptr, nullptr, nullptr, encrypt) != 1) {
        setLibraryText(error, "can't initialize cipher");
        return false;
    }
    // 0 keeps the cipher's own key length. Bits are divided down to bytes, so 128 becomes 16.
    if (request.keyBits != 0 && (request.keyBits / 8 > INT_MAX
                                 || lrssl::EVP_CIPHER_CTX_set_key_length(cipher.ctx, int(request.keyBits / 8)) != 1)) {
        setLibraryText(error, "invalid key size for cipher");
        return false;
    }
    // Read back from the context, not the request, so the lengths are those the cipher will really
    // use.
    const uint32_t keyLength = uint32_t(lrssl::EVP_CIPHER_CTX_get_key_length(cipher.ctx));
    const uint32_t ivLength = uint32_t(lrssl::EVP_CIPHER_CTX_get_iv_length(cipher.ctx));
    uint8_t key[EVP_MAX_KEY_LENGTH];
    uint8_t iv[EVP_MAX_IV_LENGTH] = {};
    if (keyLength > sizeof key || ivLength > sizeof iv) {
        setText(error, "invalid key size for cipher");
        return false;
    }

    LRStringRef data = request.data;
    uint8_t salt[kSaltLength];
    bool header = false;
    if (request.password) {
        // The length is tested first, so both the tag and the salt behind it are known to be
        // present.
        bool tagged = data.length >= kHeaderLength && memcmp(data.ptr, kSaltedTag, sizeof kSaltedTag) == 0;
        bool saltGiven = request.salt != nullptr && !request.salt->empty();
        // A salt in the request wins over the one in the header; when encrypting without either, a
        // random one is made.
        if (saltGiven) {
            copyPadded(salt, kSaltLength, *request.salt);
        } else if (request.decrypt && tagged) {
            memcpy(salt, data.ptr + sizeof kSaltedTag, kSaltLength);
        } else if (request.decrypt) {
            // Without a salt nothing could decrypt it: a random one would
            // only give garbage.
            failure = CF_BAD_DATA;
            setText(error, "invalid encrypted data");
            return false;
        } else if (lrssl::RAND_bytes(salt, int(kSaltLength)) != 1) {
            setLibraryText(error, "can't make a salt");
            return false;
        }
        // The header is removed even when the request gave its own salt, since it is not
        // ciphertext.
        if (request.decrypt && tagged)
            data = LRStringRef(data.ptr + kHeaderLength, data.length - kHeaderLength);
        deriveKeyAndIv(request.key, salt, key, keyLength, iv, ivLength);
        // Encrypting with a password writes the header even for a given salt, so decryption can
        // find the salt in the data.
        header = !request.decrypt;
    } else {
        // A raw key is used as it stands, so it must fit exactly; it is neither padded nor cut.
        if (request.key.length != keyLength) {
            failure = CF_BAD_KEY_LENGTH;
            setText(error, "invalid keystring for specified keysize");
            return false;
        }
        memcpy(key, request.key.ptr, keyLength);
    }
    // Has to follow the derivation: a vector in the request replaces the derived one.
    if (request.iv != nullptr)
        copyPadded(iv, ivLength, *request.iv);

    // The null cipher type keeps the type and key length set earlier and adds only the key and
    // vector.
    if (lrssl::EVP_CipherInit_ex(cipher.ctx, nullptr, nullptr, key, iv, encrypt) != 1) {
        setLibraryText(error, "can't initialize cipher");
        return false;
    }
    const uint32_t block = uint32_t(std::max(1, lrssl::EVP_CIPHER_get_block_size(type)));
    // Padding adds at most one block. For 100 bytes and a 16-byte block this asks for 100 + 16 +
    // 16 + 1 = 133, summed in 64 bits so that it cannot wrap.
    if (!allocate(out, uint64_t(data.length) + block + kHeaderLength + 1)) {
        setText(error, "not enough memory");
        return false;
    }
    if (header) {
        memcpy(out.block, kSaltedTag, sizeof kSaltedTag);
        memcpy(out.block + sizeof kSaltedTag, salt, kSaltLength);
        out.length = kHeaderLength;
    }
    if (!runCipher(cipher.ctx, data, out)) {
        release(out);
        setLibraryText(error, request.decrypt ? "bad decrypt" : "encryption failed");
        return false;
    }
    failure = CF_NONE;
    return true;
}

namespace {

// A read-only BIO over the caller's bytes, freed with the scope. The library does not copy them,
// so they must outlive it, and their length must fit an int. bio may be null.
struct MemoryInput {
    BIO *bio;
    explicit MemoryInput(LRStringRef data) : bio(lrssl::BIO_new_mem_buf(data.ptr, int(data.length))) {}
    ~MemoryInput()
    {
        if (bio != nullptr)
            lrssl::BIO_free(bio);
    }
};

// Gives the library the pass phrase, or none: the library never asks on a
// terminal.
int passPhraseCallback(char *buffer, int size, int, void *user)
{
    // -1 tells the library that there is no pass phrase, so loading an encrypted key fails.
    if (user == nullptr || size <= 0)
        return -1;
    const auto *phrase = static_cast<const LRStringRef *>(user);
    // A phrase longer than the library's buffer is cut. The returned length marks its end, so no
    // zero is added.
    int n = int(std::min<uint32_t>(phrase->length, uint32_t(size)));
    memcpy(buffer, phrase->ptr, size_t(n));
    return n;
}

EVP_PKEY *loadKey(LRStringRef key, LRKeyKind kind, const LRStringRef *passPhrase, char (&error)[256])
{
    EVP_PKEY *pkey = nullptr;
    // The BIO takes an int length; a longer key falls through to the load error below.
    if (key.length <= INT_MAX) {
        MemoryInput input(key);
        if (input.bio != nullptr) {
            void *user = const_cast<LRStringRef *>(passPhrase);
            if (kind == KK_PUBLIC_KEY) {
                pkey = lrssl::PEM_read_bio_PUBKEY(input.bio, nullptr, passPhraseCallback, user);
            } else if (kind == KK_CERTIFICATE) {
                X509 *certificate = lrssl::PEM_read_bio_X509_AUX(input.bio, nullptr, passPhraseCallback, user);
                if (certificate != nullptr) {
                    // The returned key holds its own reference, so the certificate can be freed
                    // straight away.
                    pkey = lrssl::X509_get_pubkey(certificate);
                    lrssl::X509_free(certificate);
                }
            } else {
                pkey = lrssl::PEM_read_bio_PrivateKey(input.bio, nullptr, passPhraseCallback, user);
            }
        }
    }
    if (pkey == nullptr) {
        // The library's own errors are discarded in favour of one fixed text for each kind of key.
        lrssl::ERR_clear_error();
        setText(error, kind == KK_PUBLIC_KEY     ? "unable to load Public Key"
                       : kind == KK_CERTIFICATE ? "unable to load certificate"
                                                : "unable to load Private Key");
    }
    // The caller owns the key and must free it with EVP_PKEY_free().
    return pkey;
}

bool runRsa(LRRsaOperation operation, EVP_PKEY_CTX *pctx, LRStringRef data, LRCryptoOutput &out)
{
    int ready = 0;
    // Encrypting with the private key maps to signing, and decrypting with the public key to
    // verify-recover, the library's calls for those directions. Each needs its own init before the
    // padding can be set.
    switch (operation) {
    case RSA_PRIVATE_DECRYPT: ready = lrssl::EVP_PKEY_decrypt_init(pctx); break;
    case RSA_PUBLIC_ENCRYPT: ready = lrssl::EVP_PKEY_encrypt_init(pctx); break;
    case RSA_PRIVATE_ENCRYPT: ready = lrssl::EVP_PKEY_sign_init(pctx); break;
    case RSA_PUBLIC_DECRYPT: ready = lrssl::EVP_PKEY_verify_recover_init(pctx); break;
    }
    if (ready != 1 || lrssl::EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) != 1)
        return false;
    const auto *in = reinterpret_cast<const unsigned char *>(data.ptr);
    auto *to = reinterpret_cast<unsigned char *>(out.block);
    // Goes in as the room available and comes back as the bytes written. One byte is held back for
    // the closing zero.
    size_t length = out.capacity - 1;
    int done = 0;
    switch (operation) {
    case RSA_PRIVATE_DECRYPT: done = lrssl::EVP_PKEY_decrypt(pctx, to, &length, in, data.length); break;
    case RSA_PUBLIC_ENCRYPT: done = lrssl::EVP_PKEY_encrypt(pctx, to, &length, in, data.length); break;
    case RSA_PRIVATE_ENCRYPT: done = lrssl::EVP_PKEY_sign(pctx, to, &length, in, data.length); break;
    case RSA_PUBLIC_DECRYPT: done = lrssl::EVP_PKEY_verify_recover(pctx, to, &length, in, data.length); break;
    }
    // An empty result counts as a failure too.
    if (done != 1 || length == 0 || length >= out.capacity)
        return false;
    out.length = uint32_t(length);
    out.block[out.length] = '\0';
    return true;
}

} // namespace

bool rsaOperation(LRRsaOperation operation, LRStringRef data, LRCryptoOutput &out, LRStringRef key,
                  LRKeyKind kind, const LRStringRef *passPhrase, char (&error)[256])
{
    out = LRCryptoOutput();
    error[0] = '\0';
    const bool needsPrivate = operation == RSA_PRIVATE_DECRYPT || operation == RSA_PRIVATE_ENCRYPT;
    // Only the private operations insist on a private key; the public ones take any kind, since a
    // private key contains the public part.
    if (needsPrivate && kind != KK_PRIVATE_KEY) {
        setText(error, "unable to load Private Key");
        return false;
    }
    if (!ensureCryptoLoaded()) {
        setText(error, "ssl library not found");
        return false;
    }
    lrssl::ERR_clear_error();
    EVP_PKEY *pkey = loadKey(key, kind, passPhrase, error);
    if (pkey == nullptr)
        return false;
    bool done = false;
    if (lrssl::EVP_PKEY_is_a(pkey, "RSA") != 1) {
        // Tested before anything is allocated, because the PEM loaders accept other key types as
        // well.
        setText(error, "not an RSA key");
    } else if (!allocate(out, uint64_t(lrssl::EVP_PKEY_get_size(pkey)) + 1)) {
        setText(error, "not enough memory");
    } else {
        EVP_PKEY_CTX *pctx = lrssl::EVP_PKEY_CTX_new(pkey, nullptr);
        done = pctx != nullptr && runRsa(operation, pctx, data, out);
        if (pctx != nullptr)
            lrssl::EVP_PKEY_CTX_free(pctx);
        if (!done) {
            release(out);
            // Keeps the library's explanation if it recorded one; the text here is only the
            // fallback.
            setLibraryText(error, "rsa operation failed");
        }
    }
    // Reached by each path that loaded a key, whether or not the operation worked.
    lrssl::EVP_PKEY_free(pkey);
    return done;
}

namespace {

// A cipher name as the library knows it and the key length in bits that is listed beside it.
struct CipherName {
    const char *name;
    uint16_t bits;
};

const CipherName kCipherNames[] = {
    {"bf", 128}, {"bf-cbc", 128}, {"bf-cfb", 128}, {"bf-ecb", 128}, {"bf-ofb", 128},
    {"blowfish", 128}, {"cast", 128}, {"cast-cbc", 128}, {"cast5-cbc", 128}, {"cast5-cfb", 128},
    {"cast5-ecb", 128}, {"cast5-ofb", 128}, {"des", 64}, {"des-cbc", 64}, {"des-cfb", 64},
    {"des-ecb", 64}, {"des-ede", 128}, {"des-ede-cbc", 128}, {"des-ede-cfb", 128},
    {"des-ede-ofb", 128}, {"des-ede3", 192}, {"des-ede3-cbc", 192}, {"des-ede3-cfb", 192},
    {"des-ede3-ofb", 192}, {"des-ofb", 64}, {"des3", 192}, {"desx", 192}, {"desx-cbc", 192},
    {"rc2", 128}, {"rc2-40-cbc", 40}, {"rc2-64-cbc", 64}, {"rc2-cbc", 128}, {"rc2-cfb", 128},
    {"rc2-ecb", 128}, {"rc2-ofb", 128}, {"rc4", 128}, {"rc4-40", 40}, {"rc5", 128},
    {"rc5-cbc", 128}, {"rc5-cfb", 128}, {"rc5-ecb", 128}, {"rc5-ofb", 128},
};

} // namespace

void listCiphers(LRExecContext &ctxt)
{
    // Cleared first, so that a failure leaves an empty list here and the reason in LRresult.
    ctxt.clear();
    if (!ensureCryptoLoaded()) {
        char error[256];
        getCryptoErrorText(error);
        LRresult->setText(LRStringRef(error));
        return;
    }
    std::string list;
    for (const CipherName &c : kCipherNames) {
        // Names the loaded library does not offer are left out, so the list can differ between
        // systems.
        if (lrssl::EVP_get_cipherbyname(c.name) == nullptr)
            continue;
        // The separator goes before each entry but the first, as in "bf,128" and then
        // "bf-cbc,128", so no line feed trails.
        if (!list.empty())
            list += '\n';
        list += c.name;
        list += ',';
        list += std::to_string(c.bits);
    }
    ctxt.copyText(list.data(), uint32_t(list.size()));
}
