// The tables of the HTML form of field text: the tags with their codes and
// own styles, the character entities, the language names and the sizes of
// the size attribute.
#pragma once

#include <cstdint>

#include "core/LRListOrder.h"
#include "fields/LRTextImport.h"

// Tag codes.
enum LRHTMLTag : uint16_t {
    HT_HTML = 0,
    HT_HEAD = 1,
    HT_BODY = 2,
    HT_ADDRESS = 3,
    HT_H1 = 4,
    HT_H2 = 5,
    HT_H3 = 6,
    HT_H4 = 7,
    HT_H5 = 8,
    HT_H6 = 9,
    HT_TITLE = 10,
    HT_BLOCKQUOTE = 11,
    HT_P = 12,
    HT_BR = 13,
    HT_HR = 14,
    HT_PRE = 15,
    HT_EM = 16,
    HT_VAR = 17,
    HT_CITE = 18,
    HT_FONT = 19,
    HT_BIG = 20,
    HT_SMALL = 21,
    HT_U = 22,
    HT_I = 23,
    HT_STRONG = 24,
    HT_B = 25,
    HT_CODE = 26,
    HT_SAMP = 27,
    HT_KBD = 28,
    HT_TT = 29,
    HT_KEY = 30,
    HT_DFN = 31,
    HT_STRIKE = 32,
    HT_LI = 33,
    HT_UL = 34,
    HT_OL = 35,
    HT_MENU = 36,
    HT_DIR = 37,
    HT_DL = 38,
    HT_DT = 39,
    HT_DD = 40,
    HT_A = 41,
    HT_GROUP = 42,
    HT_IMG = 43,
    HT_TABLE = 44,
    HT_TR = 45,
    HT_TD = 46,
    HT_TH = 47,
    HT_CAPTION = 48,
    HT_SUB = 49,
    HT_SUP = 50,
    HT_BOX = 51,
    HT_THREEDBOX = 52,
    HT_CONDENSED = 53,
    HT_EXPANDED = 54,
    HT_COUNT = 55,
};
static_assert(consecutiveNumbers({HT_H1, HT_H2, HT_H3, HT_H4, HT_H5, HT_H6}),
              "the headings, which the HTML reader tests by range");

extern const LRTagName LRhtmltags[56];
extern const LRTagName LRhtmlentities[100];
// The entity names of the ISO-8859-1 codes 160 to 255.
extern const char *const LRhtmlentitynames[96];
extern const LRTagName LRhtmllanguages[14];
// The lang attribute of each engine character set 0 to 16.
extern const char *const LRhtmlexportlanguages[17];
// The point sizes of the size attribute's values 1 to 7.
extern const uint16_t LRhtmlsizes[7];
// The style each tag sets by itself.
const LRImportStyle &htmlTagStyle(uint16_t tag);
