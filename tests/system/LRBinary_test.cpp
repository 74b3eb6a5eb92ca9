/*
 * Pins the stored form of numbers, strings and tagged records byte by byte, and the behaviour of
 * the streams that carry them. Most format tests write through a Writer, check its bytes as hex,
 * then feed the same bytes to a Reader, so that both directions are held to one layout. Calls
 * answer a status: 0 for success, 3 when the data ends too early, 2 for a refused write or a text
 * line asked for at the end. Strings and data read back are new arrays that the test deletes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <string>
#include <vector>

#include "system/LRBinary.h"

namespace {

// A writable stream over a memory buffer; its bytes read back through a
// memory stream.
class Writer {
public:
    // 128 KB, more than any test here writes. The file is opened in the body because block is
    // declared after stream and must exist first.
    Writer() : block(1 << 17)
    {
        stream.file = fmemopen(block.data(), block.size(), "w+");
    }
    ~Writer() { fclose(stream.file); }
    std::string bytes()
    {
        // The flush moves buffered bytes into block. The length comes from the file position, not
        // from a terminator, since zero bytes are part of the stored data.
        fflush(stream.file);
        return std::string(block.data(), size_t(ftell(stream.file)));
    }
    LRStream stream;

private:
    std::vector<char> block;
};

// A memory stream over bytes the holder keeps alive.
class Reader {
public:
    // data is declared before stream and so is filled first; the stream then points into this
    // object's own copy, which stays alive until the destructor has closed it.
    explicit Reader(std::string b) : data(std::move(b)), stream(openMemoryStream(data.data(), uint32_t(data.size()))) {}
    ~Reader() { closeStream(stream); }
    std::string data;
    LRStream *stream;
};

std::string hex(const std::string &s)
{
    std::string out;
    // Two digits, the space and the terminating zero.
    char b[4];
    for (unsigned char c : s) {
        snprintf(b, sizeof b, "%02X ", c);
        out += b;
    }
    if (!out.empty())
        out.pop_back();
    return out;
}

TEST(LRBinary, IntegersAndRealsAreBigEndian)
{
    Reader r(std::string("\x00\x00\x01\x02", 4));
    uint32_t v = 0;
    EXPECT_EQ(readU32(v, r.stream), 0);
    // 1 * 256 + 2, the low bytes coming last.
    EXPECT_EQ(v, 258u);

    Writer w;
    EXPECT_EQ(writeU32(0x01020304, &w.stream), 0);
    EXPECT_EQ(writeI32(-2, &w.stream), 0);
    EXPECT_EQ(writeU16(0xA1B2, &w.stream), 0);
    EXPECT_EQ(writeI16(-3, &w.stream), 0);
    EXPECT_EQ(writeU8(0xC3, &w.stream), 0);
    EXPECT_EQ(writeI8(-4, &w.stream), 0);
    EXPECT_EQ(writeDouble(1.0, &w.stream), 0);
    EXPECT_EQ(writeFloat(-2.5f, &w.stream), 0);
    std::string bytes = w.bytes();
    // Negative integers are stored in two's complement, -2 as FF FF FF FE, and reals as their IEEE
    // 754 bits: eight bytes for 1.0, then four for -2.5.
    EXPECT_EQ(hex(bytes), "01 02 03 04 FF FF FF FE A1 B2 FF FD C3 FC "
                          "3F F0 00 00 00 00 00 00 C0 20 00 00");

    Reader back(bytes);
    uint32_t u32;
    int32_t i32;
    uint16_t u16;
    int16_t i16;
    uint8_t u8;
    int8_t i8;
    double d;
    float f;
    EXPECT_EQ(readU32(u32, back.stream), 0);
    EXPECT_EQ(readI32(i32, back.stream), 0);
    EXPECT_EQ(readU16(u16, back.stream), 0);
    EXPECT_EQ(readI16(i16, back.stream), 0);
    EXPECT_EQ(readU8(u8, back.stream), 0);
    EXPECT_EQ(readI8(i8, back.stream), 0);
    EXPECT_EQ(readDouble(d, back.stream), 0);
    EXPECT_EQ(readFloat(f, back.stream), 0);
    EXPECT_EQ(u32, 0x01020304u);
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(u16, 0xA1B2);
    EXPECT_EQ(i16, -3);
    EXPECT_EQ(u8, 0xC3);
    EXPECT_EQ(i8, -4);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(f, -2.5f);
    EXPECT_EQ(readU8(u8, back.stream), 3);   // at the end
}

TEST(LRBinary, CStringsAsStored)
{
    // The count includes the terminating zero, so "ab" is stored with 3. That keeps null (count 0,
    // nothing after it) apart from the empty text (count 1 and a zero byte), and the reads below
    // expect the two to come back different.
    struct Case {
        const char *text;
        int prefix;
        std::string stored;
    } cases[] = {
        {nullptr, 2, std::string("\x00\x00", 2)},
        {"", 2, std::string("\x00\x01\x00", 3)},
        {"ab", 1, std::string("\x03" "ab\x00", 4)},
        {"ab", 4, std::string("\x00\x00\x00\x03" "ab\x00", 7)},
        {"ab", 3, ""},   // no such prefix: nothing written
    };
    for (const Case &c : cases) {
        Writer w;
        EXPECT_EQ(writeCString(c.text, &w.stream, c.prefix), 0);
        std::string bytes = w.bytes();
        EXPECT_EQ(hex(bytes), hex(c.stored)) << c.prefix;
        Reader r(bytes);
        // A pointer that is not null and never followed: it shows that the read itself sets null
        // where there is no text.
        char *text = reinterpret_cast<char *>(1);
        EXPECT_EQ(readCString(text, r.stream, c.prefix), 0);
        // An unsupported prefix size also answers 0, so the null text is the sign that nothing was
        // read.
        if (c.text == nullptr || c.prefix == 3)
            EXPECT_EQ(text, nullptr);
        else
            EXPECT_STREQ(text, c.text);
        delete[] text;
    }
}

TEST(LRBinary, LongTextsAreCutToEndInZero)
{
    std::string text(300, 'x');
    Writer w;
    EXPECT_EQ(writeCString(text.c_str(), &w.stream, 1), 0);
    std::string bytes = w.bytes();
    // A one-byte count reaches 255 and covers the zero, which leaves 254 of the 300 characters: 1
    // + 254 + 1 = 256 bytes.
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(uint8_t(bytes[0]), 255);
    EXPECT_EQ(bytes[254], 'x');
    EXPECT_EQ(bytes[255], '\0');
    Reader r(bytes);
    char *back = nullptr;
    EXPECT_EQ(readCString(back, r.stream, 1), 0);
    EXPECT_EQ(std::string(back), std::string(254, 'x'));
    delete[] back;

    // A counted byte that is not zero still reads as zero-terminated text.
    Reader unterminated(std::string("\x02" "ab", 3));
    EXPECT_EQ(readCString(back, unterminated.stream, 1), 0);
    EXPECT_STREQ(back, "ab");
    delete[] back;
}

// writeString takes an explicit length but stores the same form as writeCString: a count one above
// the length, the data and a zero. Reading takes that one off again, so 00 04 comes back as length
// 3.
TEST(LRBinary, CountedData)
{
    Writer w;
    EXPECT_EQ(writeString("abc", 3, &w.stream, false, 2), 0);
    EXPECT_EQ(writeString(nullptr, 0, &w.stream, false, 2), 0);
    EXPECT_EQ(writeString(std::string(300, 'y').data(), 300, &w.stream, false, 1), 0);
    std::string bytes = w.bytes();
    // The first two records only: six bytes for "abc" and two for the null data.
    EXPECT_EQ(hex(bytes.substr(0, 8)), "00 04 61 62 63 00 00 00");
    Reader r(bytes);
    char *data = nullptr;
    uint32_t length = 99;
    EXPECT_EQ(readString(data, length, r.stream, false, 2), 0);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(std::string(data, length), "abc");
    delete[] data;
    EXPECT_EQ(readString(data, length, r.stream, false, 2), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(readString(data, length, r.stream, false, 1), 0);
    EXPECT_EQ(length, 254u);
    // The zero lies just past the reported length, so the data can also be used as C text.
    EXPECT_EQ(data[length], '\0');
    delete[] data;
}

TEST(LRBinary, Utf16IsStoredBigEndianAndNeverTranslated)
{
    const char16_t units[] = u"A\u00E9";
    const char *data = reinterpret_cast<const char *>(units);
    Writer w;
    // The length is in bytes, not in units: two units are 4 bytes, and the count is 5 because a
    // single zero byte follows them.
    EXPECT_EQ(writeString(data, 4, &w.stream, true, 2), 0);
    std::string bytes = w.bytes();
    EXPECT_EQ(hex(bytes), "00 05 00 41 00 E9 00");
    EXPECT_EQ(memcmp(data, u"A\u00E9", 4), 0);   // the caller's data is untouched

    // With translation on, the two-byte text must still come back unchanged, while the single-byte
    // text further down must not.
    LRtranslatecharset = 1;
    Reader r(bytes);
    char *back = nullptr;
    uint32_t length = 0;
    EXPECT_EQ(readString(back, length, r.stream, true, 2), 0);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(memcmp(back, data, 4), 0);
    delete[] back;

    // Single-byte text is translated from ISO-8859-1.
    Reader iso(std::string("\x00\x02\xE9\x00\x00\x02\xE9\x00", 8));
    // The stream holds the same record twice, once for each reading function; both must turn E9
    // into 8E.
    EXPECT_EQ(readCString(back, iso.stream, 2), 0);
    EXPECT_STREQ(back, "\x8E");
    delete[] back;
    EXPECT_EQ(readString(back, length, iso.stream, false, 2), 0);
    EXPECT_STREQ(back, "\x8E");
    delete[] back;
    // Turned off again, so that later reads are not translated.
    LRtranslatecharset = 0;
}

TEST(LRBinary, TruncatedInputAnswersShortRead)
{
    // Each input ends before its prefix or its count is satisfied. 00 0A promises ten bytes and
    // three follow; FF FF FF F0 promises nearly 4 GB, and must end as a short read like the
    // others.
    struct Case {
        std::string bytes;
        int prefix;
    } cases[] = {
        {std::string("\x00", 1), 2},                          // half a prefix
        {std::string("\x00\x0A" "abc", 5), 2},                // fewer bytes than counted
        {std::string("\xFF\xFF\xFF\xF0" "abc", 7), 4},        // a huge count
        {std::string("\x00\x01\x00\x00" "abc", 7), 4},        // above 64K, not there
        {"", 1},
    };
    for (const Case &c : cases) {
        Reader r(c.bytes);
        char *text = reinterpret_cast<char *>(1);
        EXPECT_EQ(readCString(text, r.stream, c.prefix), 3) << hex(c.bytes);
        EXPECT_EQ(text, nullptr);
        // A second reader from the start, as the first has used up the bytes. The length begins at
        // 7 to show that a failed read sets it to 0.
        Reader again(c.bytes);
        uint32_t length = 7;
        EXPECT_EQ(readString(text, length, again.stream, true, c.prefix), 3) << hex(c.bytes);
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(length, 0u);
    }
    Reader r(std::string("\x01\x02", 2));
    uint32_t v;
    EXPECT_EQ(readU32(v, r.stream), 3);
    uint8_t buffer[8];
    uint32_t count = 8;
    Reader block(std::string("abcde", 5));
    EXPECT_EQ(readBlock(buffer, 2, count, block.stream), 3);
    EXPECT_EQ(count, 2u);   // whole items only
}

// A run of tagged records ends at a tag of something else, given back to
// the stream, at the tag that closes it, kept, or at an error or the end
// of the data, passed on.
TEST(LRBinary, TaggedRecordRuns)
{
    struct Case {
        std::string bytes;
        int status;
        std::string read;   // the bytes of the records read
        uint64_t position;  // where the stream stands after the run
    } cases[] = {
        {std::string("\x07" "a" "\x07" "b" "\x09" "c", 6), 0, "ab", 4}, // the 9 given back
        {std::string("\x07" "a" "\x0E" "\x07" "b", 5), 0, "a", 3},      // 14 closes the run
        {std::string("\x07" "a" "\x07", 3), 3, "a", 3},                  // a record cut short
        {std::string("\x07" "a", 2), 3, "a", 2},                          // no tag after the last
        {std::string("\x09", 1), 0, "", 0},
    };
    for (const Case &c : cases) {
        Reader r(c.bytes);
        std::string read;
        // The tag is already taken from the stream when this is called; the function reads the
        // rest of the record itself. Its answer steers the run: 0 goes on to the next tag, the two
        // special values end it with status 0, and another status ends it and is passed on.
        int status = readTaggedRecords(r.stream, [&](uint8_t tag) {
            if (tag == 14)
                return LR_END_OF_RECORDS;
            if (tag != 7)
                return LR_NOT_A_RECORD;
            uint8_t byte = 0;
            int result = readU8(byte, r.stream);
            // Added only after a good read, so a record cut short leaves no byte behind.
            if (result == 0)
                read += char(byte);
            return result;
        });
        EXPECT_EQ(status, c.status) << hex(c.bytes);
        EXPECT_EQ(read, c.read) << hex(c.bytes);
        // In the first case two records take four bytes; the tag 9 is read as the fifth and put
        // back, which leaves the position at 4. The closing 14 in the second case stays consumed,
        // hence 3.
        EXPECT_EQ(streamPosition(r.stream), c.position) << hex(c.bytes);
    }
    Reader one(std::string("\x07\x07\x08", 3));
    int count = 0;
    // These records are bare tags, so the function reads nothing; the comma expression counts the
    // call and answers 0 to go on.
    EXPECT_EQ(readRecordsOfTag(7, one.stream, [&] { return ++count, 0; }), 0);
    EXPECT_EQ(count, 2);
    uint8_t next = 0;
    // The 8 that ended the run must still be there for the next read.
    EXPECT_EQ(readU8(next, one.stream), 0);
    EXPECT_EQ(next, 8);
}

TEST(LRBinary, WritesToAMemoryStreamFail)
{
    char block[4] = {};
    LRStream *s = openMemoryStream(block, 4);
    // Memory streams are for reading only.
    EXPECT_EQ(writeU32(1, s), 2);
    closeStream(s);
    // closeStream takes the pointer by reference and clears it.
    EXPECT_EQ(s, nullptr);
}

TEST(LRBinary, ReadTextLine)
{
    Reader r(std::string("ab\ncd", 5));
    char line[10];
    EXPECT_EQ(readTextLine(line, sizeof line, r.stream), 0);
    EXPECT_STREQ(line, "ab");
    // The line feed is consumed but not stored: two letters and the feed make 3.
    EXPECT_EQ(streamPosition(r.stream), 3u);
    EXPECT_EQ(readTextLine(line, sizeof line, r.stream), 0);
    EXPECT_STREQ(line, "cd");   // the last line keeps its last character
    EXPECT_EQ(readTextLine(line, sizeof line, r.stream), 2);
    EXPECT_STREQ(line, "");

    Reader lines(std::string("\n0123456789abc\nz", 16));
    // Room for four characters and the zero. When a line is longer, the character that no longer
    // fits is consumed and lost, and the next call goes on in the same line, here from "5".
    char small[5];
    EXPECT_EQ(readTextLine(small, sizeof small, lines.stream), 0);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(readTextLine(small, sizeof small, lines.stream), 0);
    EXPECT_STREQ(small, "0123");   // a long line is cut; "4" is skipped
    EXPECT_EQ(readTextLine(small, sizeof small, lines.stream), 0);
    EXPECT_STREQ(small, "5678");
}

TEST(LRBinary, ReadToEndAndMemoryPosition)
{
    std::string data(10000, 'q');
    data += "end";
    Reader r(data);
    // The positions are pointers into the reader's own copy, not into the local data, which is
    // another buffer. From 9000 of 10003 bytes, 1000 letters and "end" remain.
    setMemoryStreamPosition(r.stream, r.data.data() + 9000);
    std::string text;
    EXPECT_EQ(readToEnd(r.stream, text), 0);
    EXPECT_EQ(text, std::string(1000, 'q') + "end");
    // Pointers before the start or past the end are clamped to the nearer edge.
    setMemoryStreamPosition(r.stream, r.data.data() - 5);
    EXPECT_EQ(streamPosition(r.stream), 0u);
    setMemoryStreamPosition(r.stream, r.data.data() + data.size() + 5);
    EXPECT_EQ(streamPosition(r.stream), data.size());
    EXPECT_EQ(seekStreamTo(r.stream, int64_t(data.size()) + 1), 0); // clamped
    EXPECT_EQ(streamPosition(r.stream), data.size());
    EXPECT_EQ(streamSize(r.stream), data.size());
}

TEST(LRBinary, FileStreamSeekSizeTruncate)
{
    char path[] = "/tmp/lrbinaryXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Only the unique name is needed; the stream opens the file anew.
    close(fd);
    LRStream *s = openFileStream(path, "wb+");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(writeBlock("0123456789", 1, 10, s), 0);
    EXPECT_EQ(streamSize(s), 10u);
    EXPECT_EQ(seekStreamTo(s, 4), 0);
    // Cuts at the current position, so the seek to 4 before it decides that "0123" stays.
    EXPECT_EQ(truncateStream(s), 0);
    EXPECT_EQ(streamSize(s), 4u);
    closeStream(s);
    // The last argument is the offset to start from: of the four bytes left, reading begins at the
    // third.
    s = openFileStream(path, "rb", false, 2);
    ASSERT_NE(s, nullptr);
    std::string rest;
    EXPECT_EQ(readToEnd(s, rest), 0);
    EXPECT_EQ(rest, "23");
    closeStream(s);
    unlink(path);
}

TEST(LRBinary, ReadToEndOfFileAndPipeAppends)
{
    // A file of known size read from an offset, and a pipe of unknown
    // size, each longer than one block: both append to what the text held.
    std::string data;
    // Numbered lines, 13890 bytes in all, so that a block lost, repeated or out of order would
    // show in the comparison.
    for (int i = 0; i < 3000; i++)
        data += std::to_string(i) + "\n";
    char path[] = "/tmp/lrbinaryXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, data.data(), data.size()), ssize_t(data.size()));
    close(fd);
    LRStream *s = openFileStream(path, "rb", false, 7);
    ASSERT_NE(s, nullptr);
    std::string text = "held";
    EXPECT_EQ(readToEnd(s, text), 0);
    EXPECT_EQ(text, "held" + data.substr(7));
    closeStream(s);
    // The command reads the file by its path, so the file is removed only after the pipe has been
    // read and closed.
    LRStream *pipe = openStreamOnFile(popen((std::string("cat ") + path).c_str(), "r"));
    ASSERT_NE(pipe, nullptr);
    text = "held";
    EXPECT_EQ(readToEnd(pipe, text), 0);
    EXPECT_EQ(text, "held" + data);
    closeStream(pipe);
    unlink(path);
}

TEST(LRBinary, CharsetTables)
{
    // Each pair is checked in both directions. Some ISO bytes take the place of a Mac control
    // code, such as 8A, which becomes 01.
    struct { uint8_t iso, mac; } pairs[] = {
        {0xE9, 0x8E}, {0xA4, 0xDB}, {0x41, 0x41}, {0x80, 0xF0}, {0x8A, 0x01}, {0x0E, 0xAD}, {0xFE, 0x15},
    };
    for (auto p : pairs) {
        char c = char(p.iso);
        isoToMacInPlace(&c, 1);
        EXPECT_EQ(uint8_t(c), p.mac) << int(p.iso);
        macToIsoInPlace(&c, 1);
        EXPECT_EQ(uint8_t(c), p.iso) << int(p.iso);
    }
    // Every ISO byte comes back but the control codes parked for others.
    int lost = 0;
    for (int i = 0; i < 256; i++) {
        char c = char(i);
        isoToMacInPlace(&c, 1);
        macToIsoInPlace(&c, 1);
        // Mac 01 already turns back into ISO 8A, as in the pairs above, so ISO 01 cannot come back
        // as itself.
        if (uint8_t(c) != i) {
            lost++;
            EXPECT_TRUE((i >= 1 && i <= 7) || i == 0x0B || i == 0x0C) << i;
        }
    }
    // The seven codes 1 to 7 plus 0B and 0C. With the check in the loop, the exact count shows
    // that these nine, and no others, are lost.
    EXPECT_EQ(lost, 9);
}

}  // namespace
