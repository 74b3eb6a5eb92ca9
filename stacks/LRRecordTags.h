// The tags that open each object record of a stack file, shared by every
// reader and writer.
#pragma once

#include <cstdint>

enum LRRecordTag : uint8_t {
    TAG_END = 0,
    TAG_STACK = 3,
    TAG_CARD = 4,
    TAG_GROUP = 5,
    TAG_GROUP_END = 6,
    TAG_CONTROL_REF = 7,
    TAG_BUTTON = 8,
    TAG_BUTTON_DATA = 9,
    TAG_FIELD = 10,
    TAG_FIELD_TEXT = 11,
    TAG_PARAGRAPH = 12,
    TAG_TEXT_RUN = 13,
    TAG_IMAGE = 14,
    TAG_SCROLLBAR = 15,
    TAG_MAGNIFIER = 16,
    TAG_COLOR_PALETTE = 17,
    TAG_GRAPHIC = 18,
    TAG_EPS = 19,
    TAG_AUDIO_CLIP = 20,
    TAG_VIDEO_CLIP = 21,
    TAG_PROTECTED_STACK = 22,
    TAG_PLAYER = 23,
    TAG_PROPERTY_SET = 24,
};
