#include "system/LRSslLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

LRSslEntries LRsslentries;

namespace {

const char *cryptoFileName = "libcrypto.so.3";
const char *sslFileName = "libssl.so.3";
void *cryptoHandle = nullptr;
void *sslHandle = nullptr;
bool loaded = false; // set up once; cleared only by setSslLibraryNames
OSSL_PROVIDER *defaultProvider = nullptr;
OSSL_PROVIDER *legacyProvider = nullptr;

// At exit, before the library's own clean-up: the providers go back.
void unloadProviders()
{
    if (legacyProvider != nullptr)
        lrssl::OSSL_PROVIDER_unload(legacyProvider);
    if (defaultProvider != nullptr)
        lrssl::OSSL_PROVIDER_unload(defaultProvider);
    legacyProvider = defaultProvider = nullptr;
}

template <class T> bool bindEntry(void *handle, const char *name, T &entry)
{
    void *address;
    if (!lookupLibrarySymbol(handle, name, address))
        return false;
    entry = reinterpret_cast<T>(address);
    return true;
}

} // namespace

bool openLibrary(const char *fileName, void *&handle)
{
    if (handle == nullptr)
        handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    return handle != nullptr;
}

bool lookupLibrarySymbol(void *handle, const char *name, void *&address)
{
    address = dlsym(handle, name);
    return address != nullptr;
}

bool bindCryptoLibrary(const char *fileName)
{
    bool all = openLibrary(fileName, cryptoHandle);
#define LR_BIND(name) all = all && bindEntry(cryptoHandle, #name, LRsslentries.name);
    LR_CRYPTO_ENTRIES(LR_BIND)
#undef LR_BIND
    return all;
}

bool bindSslLibrary(const char *fileName)
{
    bool all = openLibrary(fileName, sslHandle);
#define LR_BIND(name) all = all && bindEntry(sslHandle, #name, LRsslentries.name);
    LR_SSL_ENTRIES(LR_BIND)
#undef LR_BIND
    return all;
}

bool loadSslLibraries()
{
    return bindCryptoLibrary(cryptoFileName) && bindSslLibrary(sslFileName);
}

void setSslLibraryNames(const char *cryptoName, const char *sslName)
{
    cryptoFileName = cryptoName;
    sslFileName = sslName;
    // A library loaded before is forgotten (it stays mapped), so the next
    // load opens the new names.
    LRsslentries = LRSslEntries{};
    cryptoHandle = sslHandle = nullptr;
    defaultProvider = legacyProvider = nullptr;
    loaded = false;
}

bool cryptoLoaded()
{
    return loaded;
}

bool ensureCryptoLoaded()
{
    if (loaded)
        return true;
    if (!loadSslLibraries())
        return false;
    if (lrssl::OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS | OPENSSL_INIT_ADD_ALL_CIPHERS
                                       | OPENSSL_INIT_ADD_ALL_DIGESTS,
                                   nullptr) != 1)
        return false;
    // Loading a provider by hand ends the automatic loading of the default
    // one, so both are loaded. Without the legacy provider (a library built
    // without it) the old ciphers are simply unknown.
    defaultProvider = lrssl::OSSL_PROVIDER_load(nullptr, "default");
    if (defaultProvider == nullptr)
        return false;
    legacyProvider = lrssl::OSSL_PROVIDER_load(nullptr, "legacy");
    atexit(unloadProviders);
    lrssl::ERR_clear_error();
    loaded = true;
    return true;
}

unsigned long getCryptoErrorText(char (&text)[256])
{
    text[0] = '\0';
    if (!ensureCryptoLoaded()) {
        strcpy(text, "ssl library not found");
        return 0;
    }
    unsigned long code = lrssl::ERR_get_error();
    if (code != 0)
        lrssl::ERR_error_string_n(code, text, sizeof text);
    lrssl::ERR_clear_error();
    return code;
}
