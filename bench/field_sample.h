// The text of the field benchmarks: 100,000 lines of 50 bytes (5 MB), the
// same on every run, and the line a benchmark looks up.
#pragma once

#include <string>

#include "bench/text_sample.h"

inline std::string fieldSampleText()
{
    std::string text;
    text.reserve(100000 * 51);
    for (unsigned i = 0; i < 100000; i++) {
        if (i != 0)
            text += '\n';
        text += sampleParagraph(i).substr(0, 50);
    }
    return text;
}
constexpr int kFieldSampleLine = 50000;
