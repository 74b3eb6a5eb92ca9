// Text transformations of script values: base64 and URL encoding and
// decoding, in place on a text; and the path-separator helpers of the
// platform layer.
#pragma once

#include <cstddef>
#include <string>

// Replaces the text by its base64 encoding (RFC 2045 alphabet, "="
// padding), with a line feed after every 72 characters written.
void base64Encode(std::string &text);
// Decodes base64 text, skipping characters outside the alphabet; decoding
// stops after the first group completed with padding.
void base64Decode(std::string &text);
// The same on plain bytes. The encoding of n bytes takes
// base64EncodedLength(n) bytes; both answer the length written. Decoding
// works in place.
size_t base64EncodedLength(size_t n);
size_t base64EncodeBytes(const char *in, size_t n, char *out);
size_t base64DecodeBytes(char *text, size_t n);
// Letters, digits and "*-._" stay, a blank becomes "+", a line feed
// "%0D%0A", every other byte "%" and two upper-case hexadecimal digits.
void urlEncode(std::string &text);
// "%" and two hexadecimal digits become a byte (a carriage return made so is
// dropped), "+" a blank, CR LF and a lone CR a line feed.
void urlDecode(std::string &text);

// The value of a hexadecimal digit of either case, or -1.
int hexDigitValue(char c);

// Exchanges "/" and ":" in place (POSIX and Mac OS folder separators); a
// null path is left alone.
void swapPathSeparators(char *path);
// The path before the save-file dialog, which needs no conversion here.
const char *unchangedPath(const char *path);
