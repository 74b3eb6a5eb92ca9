/*
 * Each direction draws one byte per text position from a KeyStream seeded with the key; scrambling
 * adds it and unscrambling subtracts it, so both must start at the same position with the same
 * key. The keyed form works on whole bytes, while printableShift works modulo 95 under two fixed
 * keys. The digest is computed separately, and any change to its arithmetic would give a different
 * key for the same password.
 */
#include "core/LRScramble.h"

#include <cstring>

namespace {

// The engine's own keys: the keyless form and the identification string.
const char kTextKey[] = "lumorand";
const char kIdentificationKey[] = "LRident9";

// A stream of pseudo-random bytes that depends only on the key, restarted
// for every text, so that scrambling is position-dependent yet repeatable.
class KeyStream {
public:
    // A null key leaves the starting state untouched, just as an empty one does.
    explicit KeyStream(const char *key)
    {
        state = 0xCBF29CE484222325ull;
        for (const unsigned char *p = reinterpret_cast<const unsigned char *>(key); p && *p; p++)
            state = (state ^ *p) * 0x100000001B3ull;
    }
    uint8_t next()
    {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return uint8_t(z ^ (z >> 31));
    }

private:
    uint64_t state;
};

constexpr int kPrintableFirst = 0x20, kPrintableCount = 95;

void printableShift(char *text, uint32_t length, const char *key, bool forward)
{
    KeyStream ks(key);
    for (uint32_t i = 0; i < length; i++) {
        // The stream advances even for bytes that are then skipped, so later positions get the
        // same shift in both directions.
        int shift = ks.next() % kPrintableCount;
        int c = uint8_t(text[i]);
        if (c < kPrintableFirst || c >= kPrintableFirst + kPrintableCount)
            continue;
        c -= kPrintableFirst;
        // With a shift of 70, "A" is 33 and becomes (33 + 70) % 95 = 8, "("; back, (8 + 95 - 70) %
        // 95 = 33. Adding 95 first keeps the difference from going negative.
        c = forward ? (c + shift) % kPrintableCount : (c + kPrintableCount - shift) % kPrintableCount;
        text[i] = char(c + kPrintableFirst);
    }
}

char *copyWithZero(LRStringRef text)
{
    char *copy = new char[text.length + 1];
    if (text.length != 0)
        memcpy(copy, text.ptr, text.length);
    copy[text.length] = '\0';
    return copy;
}

}  // namespace

char *scrambleWithKey(LRStringRef text, const char *key)
{
    char *copy = copyWithZero(text);
    KeyStream ks(key);
    // Sums wrap at 256 and may be zero, so the caller has to keep the length: strlen could stop
    // early on the result.
    for (uint32_t i = 0; i < text.length; i++)
        copy[i] = char(uint8_t(copy[i]) + ks.next());
    return copy;
}

void unscrambleWithKey(char *bytes, const char *key, uint32_t count)
{
    if (bytes == nullptr || count == 0)
        return;
    KeyStream ks(key);
    for (uint32_t i = 0; i + 1 < count; i++)
        bytes[i] = char(uint8_t(bytes[i]) - ks.next());
}

char *scrambleText(LRStringRef text)
{
    char *copy = copyWithZero(text);
    printableShift(copy, text.length, kTextKey, true);
    return copy;
}

void unscrambleTextInPlace(char *text)
{
    // Shifted characters stay printable and never become zero, so strlen still finds the end.
    if (text != nullptr)
        printableShift(text, uint32_t(strlen(text)), kTextKey, false);
}

void scrambleIdentification(char *text, uint32_t length)
{
    printableShift(text, length, kIdentificationKey, true);
}

void unscrambleIdentification(char *text, uint32_t length)
{
    // The tenth character is outside the shifted text and becomes the closing zero.
    if (length == 10)
        text[9] = '\0';
    printableShift(text, length < 9 ? length : 9, kIdentificationKey, false);
}

char *makePasswordDigest(LRStringRef password, const char *identification)
{
    // Mixes the identification string and the password many times over,
    // then takes 8 printable characters.
    uint64_t h = 0x84222325CBF29CE4ull;
    auto mix = [&h](const char *p, uint32_t n) {
        for (uint32_t i = 0; i < n; i++)
            h = (h ^ uint8_t(p[i])) * 0x100000001B3ull;
    };
    const char *ident = identification != nullptr ? identification : "";
    for (int round = 0; round < 4096; round++) {
        mix(ident, uint32_t(strlen(ident)));
        mix(password.ptr, password.length);
        h ^= h >> 29;
    }
    char *digest = new char[9];
    for (int i = 0; i < 8; i++) {
        h = h * 6364136223846793005ull + 1442695040888963407ull;
        // The remainder 0 to 93 gives "!" to "~", so a blank cannot occur.
        digest[i] = char('!' + (h >> 33) % 94);
    }
    digest[8] = '\0';
    return digest;
}
