// The MD5 message digest (RFC 1321): 16 digest bytes of any number of
// bytes, appended in pieces.
#pragma once

#include <cstdint>

struct LRMd5State {
    uint32_t count[2];   // message length in bits, low word first
    uint32_t words[4];   // the chaining words
    uint8_t block[64];   // bytes not yet transformed
};

void md5Init(LRMd5State &state);
// A length of 0 or less adds nothing.
void md5Append(LRMd5State &state, const uint8_t *bytes, int64_t length);
// Pads, appends the length and writes the digest.
void md5Finish(LRMd5State &state, uint8_t digest[16]);
// One compression of a 64-byte block.
void md5Transform(LRMd5State &state, const uint8_t *block);
