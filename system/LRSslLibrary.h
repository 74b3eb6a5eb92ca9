// The cryptographic library, loaded when a script first needs it: OpenSSL 3
// (libcrypto.so.3 and libssl.so.3) opened with dlopen and never linked.
// Every function the engine uses is bound by its symbol name into one table
// of entry points, LRsslentries; the forwarding functions of namespace lrssl
// carry the library's own names and jump through their entries, so callers
// write lrssl::EVP_CipherUpdate(...) as they would call the library. The
// headers give only the declarations the table's types are taken from.
#pragma once

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/provider.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

// The entry points bound from libcrypto, all required.
#define LR_CRYPTO_ENTRIES(X)                                                                        \
    X(OPENSSL_init_crypto) X(OSSL_PROVIDER_load) X(OSSL_PROVIDER_unload)                                                   \
    X(EVP_get_cipherbyname) X(EVP_CIPHER_CTX_new) X(EVP_CIPHER_CTX_free) X(EVP_CipherInit_ex)       \
    X(EVP_CipherUpdate) X(EVP_CipherFinal_ex) X(EVP_CIPHER_CTX_set_key_length)                     \
    X(EVP_CIPHER_CTX_get_key_length) X(EVP_CIPHER_CTX_get_iv_length) X(EVP_CIPHER_get_block_size)  \
    X(RAND_bytes)                                                                                  \
    X(ERR_get_error) X(ERR_error_string_n) X(ERR_clear_error)                                      \
    X(BIO_new_mem_buf) X(BIO_free)                                                                 \
    X(PEM_read_bio_PUBKEY) X(PEM_read_bio_PrivateKey) X(PEM_read_bio_X509_AUX)                     \
    X(X509_get_pubkey) X(X509_free)                                                                \
    X(EVP_PKEY_free) X(EVP_PKEY_is_a) X(EVP_PKEY_get_size) X(EVP_PKEY_CTX_new) X(EVP_PKEY_CTX_free) \
    X(EVP_PKEY_CTX_set_rsa_padding) X(EVP_PKEY_encrypt_init) X(EVP_PKEY_encrypt)                   \
    X(EVP_PKEY_decrypt_init) X(EVP_PKEY_decrypt) X(EVP_PKEY_sign_init) X(EVP_PKEY_sign)            \
    X(EVP_PKEY_verify_recover_init) X(EVP_PKEY_verify_recover)                                     \
    X(X509_STORE_CTX_get_error) X(X509_STORE_CTX_get_error_depth)                                  \
    X(X509_STORE_CTX_get_current_cert) X(X509_get_issuer_name) X(X509_get_subject_name)            \
    X(X509_NAME_oneline) X(X509_verify_cert_error_string) X(X509_VERIFY_PARAM_set1_ip_asc)      \
    X(X509_VERIFY_PARAM_set_hostflags)

// The entry points bound from libssl, all required.
#define LR_SSL_ENTRIES(X)                                                                           \
    X(OPENSSL_init_ssl) X(TLS_method) X(SSL_CTX_new) X(SSL_CTX_free) X(SSL_CTX_ctrl)                \
    X(SSL_CTX_set_options) X(SSL_CTX_set_cipher_list) X(SSL_CTX_set_default_verify_paths)          \
    X(SSL_CTX_load_verify_locations) X(SSL_CTX_set_verify) X(SSL_CTX_set_verify_depth)             \
    X(SSL_CTX_use_certificate_chain_file) X(SSL_CTX_use_PrivateKey_file)                           \
    X(SSL_CTX_check_private_key)                                                                   \
    X(SSL_new) X(SSL_free) X(SSL_set_fd) X(SSL_set_connect_state) X(SSL_set_accept_state)          \
    X(SSL_ctrl) X(SSL_set1_host) X(SSL_get0_param) X(SSL_do_handshake) X(SSL_read) X(SSL_write)    \
    X(SSL_pending) X(SSL_get_error) X(SSL_get_verify_result) X(SSL_shutdown)      \
    X(SSL_get1_peer_certificate)

struct LRSslEntries {
#define LR_SSL_ENTRY_MEMBER(name) decltype(&::name) name = nullptr;
    LR_CRYPTO_ENTRIES(LR_SSL_ENTRY_MEMBER)
    LR_SSL_ENTRIES(LR_SSL_ENTRY_MEMBER)
#undef LR_SSL_ENTRY_MEMBER
};

extern LRSslEntries LRsslentries;

namespace lrssl {
#define LR_SSL_FORWARD(name)                                                                       \
    template <class... Args> inline auto name(Args... args) { return LRsslentries.name(args...); }
LR_CRYPTO_ENTRIES(LR_SSL_FORWARD)
LR_SSL_ENTRIES(LR_SSL_FORWARD)
#undef LR_SSL_FORWARD
} // namespace lrssl

// Opens a shared library by file name (searching the standard places);
// false when the loader cannot, which never stops the process.
bool openLibrary(const char *fileName, void *&handle);
// The address of a symbol; false when the library lacks it.
bool lookupLibrarySymbol(void *handle, const char *name, void *&address);
// Loads the library and binds every entry of its list; false when it
// cannot be loaded or lacks a function.
bool bindCryptoLibrary(const char *fileName = "libcrypto.so.3");
bool bindSslLibrary(const char *fileName = "libssl.so.3");
// Both bindings, crypto first.
bool loadSslLibraries();
// Loads and sets the library up once (error texts, ciphers, the default
// provider and the legacy provider of the old ciphers); true when it is
// ready. A failed attempt is made again at the next call. The library
// seeds its own random generator.
bool ensureCryptoLoaded();
// True while the library is loaded and set up.
bool cryptoLoaded();
// The library's last error code (taken off its queue), its text into text,
// cut to 255 bytes, or "" for none; "ssl library not found" and 0 when the
// library cannot be set up. Any further queued errors are dropped.
unsigned long getCryptoErrorText(char (&text)[256]);

// For tests: the library file names loadSslLibraries opens, so that a test
// can make the library impossible to find. What was loaded is forgotten.
void setSslLibraryNames(const char *cryptoName, const char *sslName);
