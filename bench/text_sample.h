// The sample text of the text benchmarks: words of 2 to 9 letters and a
// space, 500 bytes in all, the same for every seed on every run.
#pragma once

#include <string>

inline std::string sampleParagraph(unsigned seed)
{
    std::string text;
    while (text.size() < 500) {
        seed = seed * 1103515245u + 12345u;
        unsigned length = 2 + (seed >> 16) % 8;
        for (unsigned i = 0; i < length; i++)
            text.push_back(char('a' + (seed >> (i + 3)) % 26));
        text.push_back(' ');
    }
    text.resize(500);
    return text;
}
