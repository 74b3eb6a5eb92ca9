// UTF-16 text from other programs: a byte-order mark is dropped and, when
// it shows the other order, every unit swapped; two bytes alone keep their
// mark; an odd last byte goes.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "platform/Clipboard.h"

TEST(Clipboard, Utf16TakesTheOrderOfItsMark)
{
    static_assert(std::endian::native == std::endian::little);
    struct Case {
        std::string in, out;
    } cases[] = {
        {std::string("\xFF\xFE\x41\x00", 4), std::string("\x41\x00", 2)},
        {std::string("\xFE\xFF\x00\x41\x00\xE9", 6), std::string("\x41\x00\xE9\x00", 4)},
        {std::string("\x41\x00\x42\x00", 4), std::string("\x41\x00\x42\x00", 4)},
        {std::string("\xFE\xFF", 2), std::string("\xFE\xFF", 2)},
        {std::string("\xFF\xFE\x41\x00\x42", 5), std::string("\x41\x00", 2)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::utf16InHostOrder(c.in), c.out);
}
