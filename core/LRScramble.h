// The scrambler of password-protected stacks: length-keeping, exactly
// invertible scrambling of texts under a stack key (any byte value may come
// out), a keyless form that keeps printable text printable, and the 8-character
// password digest that serves as the stack key.
//
// This hides texts from a casual look at the file; it is not encryption: the
// digest that unscrambles a stack is stored in its file.
#pragma once

#include <cstdint>

#include "core/LRTypes.h"

// A new[] copy of the text scrambled with the key, followed by a zero byte.
char *scrambleWithKey(LRStringRef text, const char *key);
// Unscrambles in place the bytes before the closing zero; count includes it.
void unscrambleWithKey(char *bytes, const char *key, uint32_t count);

// The keyless form (lrencrypt): printable characters (blank to "~") stay
// printable; other bytes pass unchanged. A new[] copy with a zero byte.
char *scrambleText(LRStringRef text);
void unscrambleTextInPlace(char *text);

// The identification string of a protected stack as the file stores it: 9
// characters scrambled with the engine's identification key (keyless form)
// and a "0". unscrambleIdentification undoes it in place on 10 characters,
// leaving 9.
void scrambleIdentification(char *text, uint32_t length);
void unscrambleIdentification(char *text, uint32_t length);

// A new[] text of 8 printable characters and a zero byte.
char *makePasswordDigest(LRStringRef password, const char *identification);
