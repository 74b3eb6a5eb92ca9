// Numbers appended to the bytes of a file being written.
#pragma once

#include <cstdint>
#include <string>

inline void put16be(std::string &out, uint32_t v)
{
    out += char(v >> 8);
    out += char(v);
}

inline void put32be(std::string &out, uint32_t v)
{
    put16be(out, v >> 16);
    put16be(out, v);
}

inline void put16le(std::string &out, uint32_t v)
{
    out += char(v);
    out += char(v >> 8);
}

inline void put32le(std::string &out, uint32_t v)
{
    put16le(out, v);
    put16le(out, v >> 16);
}
