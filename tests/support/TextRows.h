// A picture written as text, one string per row: the rows joined, each
// ending in a line feed (the form the pixel-for-pixel tests print).
#pragma once

#include <initializer_list>
#include <string>

inline std::string rows(std::initializer_list<const char *> lines)
{
    std::string out;
    for (const char *l : lines)
        out += std::string(l) + "\n";
    return out;
}
