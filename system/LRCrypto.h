// The engine's encryption services over the cryptographic library:
// symmetric encryption with a named cipher, RSA with keys and certificates
// in PEM form, and the list of cipher names. Every failure leaves a text in
// the caller's error buffer; nothing here ever prints or keeps a secret.
//
// Password mode writes the format of `openssl enc` with MD5 key derivation
// of one iteration: "Salted__", the 8-byte salt, then the cipher text.
#pragma once

#include <cstdint>

#include "core/LRTypes.h"

class LRExecContext;

// Why cipherData failed.
enum LRCipherFailure : int32_t {
    CF_NONE = 0,
    CF_LIBRARY = 1,            // the library failed (or cannot be loaded)
    CF_BAD_DATA = 2,           // password-mode data without "Salted__" and salt
    CF_BAD_CIPHER_NAME = 789,  // "invalid cipher name"
    CF_BAD_KEY_LENGTH = 790,   // "invalid keystring for specified keysize"
};

struct LRCipherRequest {
    bool decrypt = false;
    LRStringRef cipherName;
    LRStringRef data;
    LRStringRef key;           // the password, or the raw key
    bool password = true;      // key holds a password
    uint32_t keyBits = 0;      // 0: the cipher's own key length
    const LRStringRef *salt = nullptr; // none: a random salt (or the data's)
    const LRStringRef *iv = nullptr;   // none: derived, or zeros in key mode
};

// The output of a cipher or RSA operation: a block from malloc that the
// caller owns (and frees with free), with one zero byte after the length.
struct LRCryptoOutput {
    char *block = nullptr;
    uint32_t capacity = 0;
    uint32_t length = 0;
};

// Runs the cipher; false with the failure and its text on failure.
bool cipherData(const LRCipherRequest &request, LRCryptoOutput &out, LRCipherFailure &failure,
                char (&error)[256]);

enum LRRsaOperation : int32_t {
    RSA_PRIVATE_DECRYPT = 0,   // rsadecrypt
    RSA_PUBLIC_ENCRYPT = 1,    // rsaencrypt
    RSA_PRIVATE_ENCRYPT = 2,   // rsasign
    RSA_PUBLIC_DECRYPT = 3,    // rsaverify
};

enum LRKeyKind : int32_t {
    KK_PUBLIC_KEY = 0,
    KK_CERTIFICATE = 1,
    KK_PRIVATE_KEY = 2,
};

// One RSA operation with PKCS #1 padding. A private key is read with the
// pass phrase, or with none when passPhrase is null (an encrypted key then
// fails to load). False with the text on failure.
bool rsaOperation(LRRsaOperation operation, LRStringRef data, LRCryptoOutput &out, LRStringRef key,
                  LRKeyKind kind, const LRStringRef *passPhrase, char (&error)[256]);

// The cipherNames value: one "name,bits" line per cipher the library
// knows, or empty with the library's error text in the result.
void listCiphers(LRExecContext &ctxt);
