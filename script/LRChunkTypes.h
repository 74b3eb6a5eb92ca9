// The numbering of chunk words, which the scanner reads and the chunk code
// parses, shared with the objects, whose getType answers one of them.
#pragma once

#include "core/LRListOrder.h"

// One numbering for chunk words, the kinds of chunk parts and the type
// codes that objects answer from getType.
enum LRChunkType : int {
    CT_UNDEFINED = 0,
    CT_RECENT = 8,
    CT_THIS = 9,
    CT_FIRST = 10, // to CT_FIRST + 9: first to tenth
    CT_LAST = 20,
    CT_NEXT = 21,
    CT_PREV = 22,
    CT_MIDDLE = 23,
    CT_ANY = 24,
    CT_ORDINAL = 25, // the class of the ordinals
    CT_ID = 26,
    CT_EXPRESSION = 27,
    CT_RANGE = 28,
    CT_URL = 29,
    CT_URL_HEADER = 30,
    CT_ALIAS = 31,
    CT_STACK = 39,
    CT_AUDIO_CLIP = 40,
    CT_VIDEO_CLIP = 41,
    CT_BACKGROUND = 42,
    CT_CARD = 43,
    CT_MARKED = 44,
    CT_GROUP = 45,
    CT_LAYER = 46,
    CT_BUTTON = 47,
    CT_MENU = 48,
    CT_SCROLLBAR = 49,
    CT_PLAYER = 50,
    CT_IMAGE = 51,
    CT_GRAPHIC = 52,
    CT_EPS = 53,
    CT_MAGNIFIER = 54,
    CT_COLOR_PALETTE = 55,
    CT_FIELD = 56,
    CT_LINE = 57,
    CT_ITEM = 58,
    CT_WORD = 59,
    CT_TOKEN = 60,
    CT_CHARACTER = 61,
    CT_TYPES = 62, // the class of object and text types
};

// The runs of the chunk types that range and order tests rely on: the
// ordinals and other selectors, then the objects from the stack down to the
// controls, then the text chunks from the line down to the character.
static_assert(consecutiveNumbers({CT_RECENT, CT_THIS, CT_FIRST}) && CT_FIRST + 10 == CT_LAST &&
                  consecutiveNumbers({CT_LAST, CT_NEXT, CT_PREV, CT_MIDDLE, CT_ANY}),
              "the selectors, first to tenth among them");
static_assert(consecutiveNumbers({CT_STACK, CT_AUDIO_CLIP, CT_VIDEO_CLIP, CT_BACKGROUND, CT_CARD,
                                  CT_MARKED, CT_GROUP, CT_LAYER, CT_BUTTON, CT_MENU, CT_SCROLLBAR,
                                  CT_PLAYER, CT_IMAGE, CT_GRAPHIC, CT_EPS, CT_MAGNIFIER,
                                  CT_COLOR_PALETTE, CT_FIELD, CT_LINE, CT_ITEM, CT_WORD, CT_TOKEN,
                                  CT_CHARACTER}),
              "the object and text chunk types");
