#include "media/LRMovieWriter.h"

#include "media/LRByteOut.h"
#include "media/LRSoundWriter.h"

namespace {

// An atom: its size, its type and what it holds.
std::string atom(const char *type, const std::string &content)
{
    std::string out;
    put32be(out, uint32_t(8 + content.size()));
    out += type;
    out += content;
    return out;
}

// The version and flags word of a full atom followed by its content.
std::string full(uint32_t flags, const std::string &content)
{
    std::string out;
    put32be(out, flags);
    return out + content;
}

void putMatrix(std::string &out)
{
    const uint32_t identity[9] = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000};
    for (uint32_t v : identity)
        put32be(out, v);
}

std::string movieHeader(uint32_t rate, uint32_t duration)
{
    std::string h;
    put32be(h, 0); // created
    put32be(h, 0); // modified
    put32be(h, rate);
    put32be(h, duration);
    put32be(h, 0x10000); // rate 1.0
    put16be(h, 0x100);   // volume 1.0
    h.append(10, '\0');
    putMatrix(h);
    h.append(24, '\0'); // preview, poster, selection and current times
    put32be(h, 2);      // the next track id
    return atom("mvhd", full(0, h));
}

std::string trackHeader(uint32_t duration)
{
    std::string h;
    put32be(h, 0);
    put32be(h, 0);
    put32be(h, 1); // the track id
    put32be(h, 0);
    put32be(h, duration);
    h.append(8, '\0');
    put32be(h, 0);     // layer and alternate group
    put16be(h, 0x100); // volume
    put16be(h, 0);
    putMatrix(h);
    put32be(h, 0); // a sound track has no size
    put32be(h, 0);
    return atom("tkhd", full(3, h)); // enabled, in the movie
}

std::string handler(const char *kind, const char *subtype)
{
    std::string h = kind;
    h += subtype;
    h.append(12, '\0');
    h += '\0'; // no name
    return atom("hdlr", full(0, h));
}

// The sound description: the format, channels, size and rate; IMA packets
// add the frames and bytes of a packet.
std::string soundDescription(const LRSoundFileLayout &layout)
{
    const char *format = "twos";
    for (const LRSoundCompressor &c : LRsoundcompressors)
        if (c.compression == layout.compression && c.compression != SC_NONE)
            format = c.code;
    bool ima = layout.compression == SC_IMA4;
    std::string d(6, '\0');
    put16be(d, 1);          // the data reference
    put16be(d, ima ? 1 : 0); // version
    put16be(d, 0);
    put32be(d, 0); // vendor
    put16be(d, layout.channels);
    put16be(d, layout.compression == SC_NONE ? layout.sampleBits : 16);
    put16be(d, ima ? 0xFFFE : 0); // compression id: fixed compression
    put16be(d, 0);
    put32be(d, layout.rate << 16);
    if (ima) {
        put32be(d, kIma4PacketFrames);
        put32be(d, kIma4PacketBytes);
        put32be(d, kIma4PacketBytes * layout.channels);
        put32be(d, 2);
    }
    std::string stsd;
    put32be(stsd, 1);
    stsd += atom(format, d);
    return atom("stsd", full(0, stsd));
}

// The sample tables of one chunk of frames at the offset.
std::string sampleTable(const LRSoundFileLayout &layout, uint32_t frames, uint32_t offset)
{
    std::string stts, stsc, stsz, stco;
    put32be(stts, 1);
    put32be(stts, frames);
    put32be(stts, 1);
    put32be(stsc, 1);
    put32be(stsc, 1);
    put32be(stsc, frames);
    put32be(stsc, 1);
    put32be(stsz, 1); // every frame the same size
    put32be(stsz, frames);
    put32be(stco, 1);
    put32be(stco, offset);
    return atom("stbl", soundDescription(layout) + atom("stts", full(0, stts)) +
                            atom("stsc", full(0, stsc)) + atom("stsz", full(0, stsz)) +
                            atom("stco", full(0, stco)));
}

std::string media(const LRSoundFileLayout &layout, uint32_t frames, uint32_t offset)
{
    std::string mdhd;
    put32be(mdhd, 0);
    put32be(mdhd, 0);
    put32be(mdhd, layout.rate);
    put32be(mdhd, frames);
    put32be(mdhd, 0); // language and quality
    std::string smhd(4, '\0');
    std::string dref;
    put32be(dref, 1);
    dref += atom("alis", full(1, "")); // the data is in this file
    std::string minf = atom("smhd", full(0, smhd)) + handler("dhlr", "alis") +
                       atom("dinf", atom("dref", full(0, dref))) + sampleTable(layout, frames, offset);
    return atom("mdia", atom("mdhd", full(0, mdhd)) + handler("mhlr", "soun") + atom("minf", minf));
}

} // namespace

bool writeSoundMovie(std::string &out, const std::string &data, const LRSoundFileLayout &layout,
                     uint32_t frames)
{
    if (layout.rate == 0 || layout.rate > 0xFFFF)
        return false;
    // IMA packets count whole packets of frames.
    if (layout.compression == SC_IMA4)
        frames = uint32_t(data.size() / kIma4PacketBytes / layout.channels * kIma4PacketFrames);
    std::string ftyp = "qt  ";
    put32be(ftyp, 0x20050300);
    ftyp += "qt  ";
    out += atom("ftyp", ftyp);
    auto offset = uint32_t(out.size() + 8);
    out += atom("mdat", data);
    out += atom("moov", movieHeader(layout.rate, frames) +
                            atom("trak", trackHeader(frames) + media(layout, frames, offset)));
    return true;
}
