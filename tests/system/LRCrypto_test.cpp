#include "system/LRCrypto.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "system/LRSslLibrary.h"
#include "tests/support/ChildProcess.h"

namespace {

// Without the library every feature fails with "ssl library not found"
// (in a child, since a loaded library stays loaded).
TEST(LRCrypto, MissingLibraryIsReported)
{
    EXPECT_TRUE(passesInChild([] {
        setSslLibraryNames("libcrypto-missing.so.3", "libssl-missing.so.3");
        LRCipherRequest request;
        request.cipherName = LRStringRef("aes-128-cbc");
        request.data = LRStringRef("abc");
        request.key = LRStringRef("pw");
        LRCryptoOutput out;
        LRCipherFailure failure;
        char error[256];
        bool ok = !cipherData(request, out, failure, error)
                  && std::string(error) == "ssl library not found";
        ok = ok && !rsaOperation(RSA_PUBLIC_ENCRYPT, LRStringRef("abc"), out, LRStringRef("k"),
                                 KK_PUBLIC_KEY, nullptr, error)
             && std::string(error) == "ssl library not found";
        return ok && getCryptoErrorText(error) == 0 && std::string(error) == "ssl library not found";
    }));
}

// Password mode writes the header with the given salt and one zero byte
// after the data; decrypting takes the salt from the header.
TEST(LRCrypto, PasswordModeRoundTrip)
{
    LRStringRef salt("12345678");
    LRCipherRequest request;
    request.cipherName = LRStringRef("aes-256-cbc");
    request.data = LRStringRef("abc");
    request.key = LRStringRef("pw");
    request.salt = &salt;
    LRCryptoOutput out;
    LRCipherFailure failure;
    char error[256];
    ASSERT_TRUE(cipherData(request, out, failure, error)) << error;
    EXPECT_EQ(out.length, 32u);
    EXPECT_EQ(std::string(out.block, 16), "Salted__12345678");
    EXPECT_EQ(out.block[out.length], '\0');
    request.decrypt = true;
    request.salt = nullptr;
    LRCryptoOutput back;
    request.data = LRStringRef(out.block, out.length);
    ASSERT_TRUE(cipherData(request, back, failure, error)) << error;
    EXPECT_EQ(std::string(back.block, back.length), "abc");
    free(out.block);
    free(back.block);
}

} // namespace
