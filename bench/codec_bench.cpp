// Speed of the picture codecs against the tools users have, on the same
// files, both timed as whole processes: the engine importing a
// 12-megapixel JPEG (against djpeg) and PNG (against pngtopnm), importing a
// 1000 x 1000 PPM and exporting it as GIF (against ppmtogif), and importing
// that GIF (against giftopnm). Each side's time includes its start and
// reading its file; the tools write their output to /dev/null. Ratios are
// engine time over tool time (lower is better); every time is the best of
// three runs.
//
//   codec_bench ENGINE
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/BestSeconds.h"
#include "images/LRImageCodecs.h"

namespace {

// A photograph-like picture: smooth gradients with some noise.
std::vector<uint32_t> picture(uint16_t width, uint16_t height, uint32_t levels)
{
    std::vector<uint32_t> pixels(size_t(width) * height);
    uint32_t seed = 12345;
    for (uint32_t y = 0; y < height; y++)
        for (uint32_t x = 0; x < width; x++) {
            seed = seed * 1103515245 + 12345;
            uint32_t noise = (seed >> 16) & 7;
            uint32_t r = (x * 255 / width + noise) & 0xFF, g = (y * 255 / height) & 0xFF, b = ((x ^ y) + noise) & 0xFF;
            if (levels != 0)
                r = r / (256 / levels) * (256 / levels), g = g / (256 / levels) * (256 / levels),
                b = b / (256 / levels) * (256 / levels);
            pixels[size_t(y) * width + x] = r << 16 | g << 8 | b;
        }
    return pixels;
}

void writeFile(const std::string &name, const std::vector<uint8_t> &bytes)
{
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

double tool(const std::string &command)
{
    return bestSeconds([&] {
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "failed: %s\n", command.c_str());
    });
}

// The seconds of the engine running a script of these statements.
double engine(const std::string &lr, const std::string &dir, const std::string &name, const std::string &statements)
{
    std::string script = dir + "/" + name + ".lrs";
    std::ofstream(script) << "on startUp\n" << statements << "\nend startUp\n";
    return tool("'" + lr + "' " + script + " > /dev/null");
}

void report(const char *what, double engine, double other, const char *toolName)
{
    std::printf("%-28s engine %7.3f s  %-9s %7.3f s  ratio %.2f\n", what, engine, toolName, other, engine / other);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: codec_bench ENGINE\n");
        return 2;
    }
    std::string lr = argv[1];
    std::string dir = "/tmp/lr_codec_bench_" + std::to_string(getpid());
    if (std::system(("mkdir -p " + dir).c_str()) != 0)
        return 1;
    LREncodeInput in;
    std::vector<uint32_t> big = picture(4000, 3000, 0);
    in.width = 4000, in.height = 3000, in.pixels = big.data();
    std::vector<uint8_t> jpeg, png;
    encodeJPEG(in, 90, jpeg);
    encodePNG(in, 1.7, png);
    writeFile(dir + "/big.jpg", jpeg);
    writeFile(dir + "/big.png", png);
    auto import = [&](const std::string &file) { return "  import paint from file \"" + dir + "/" + file + "\""; };
    report("JPEG decode 12 Mpixel", engine(lr, dir, "jpeg", import("big.jpg")),
           tool("djpeg -pnm " + dir + "/big.jpg > /dev/null"), "djpeg");
    report("PNG decode 12 Mpixel", engine(lr, dir, "png", import("big.png")),
           tool("pngtopnm " + dir + "/big.png > /dev/null"), "pngtopnm");

    std::vector<uint32_t> small = picture(1000, 1000, 4);
    std::string ppm = "P6\n1000 1000\n255\n";
    std::vector<uint8_t> ppmBytes(ppm.begin(), ppm.end());
    for (uint32_t p : small)
        ppmBytes.insert(ppmBytes.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
    writeFile(dir + "/small.ppm", ppmBytes);
    report("GIF encode 1000 x 1000",
           engine(lr, dir, "gif", import("small.ppm") + "\n  export last image to file \"" + dir +
                                      "/small.gif\" as gif"),
           tool("ppmtogif " + dir + "/small.ppm > /dev/null 2>&1"), "ppmtogif");
    report("GIF decode 1000 x 1000", engine(lr, dir, "gifin", import("small.gif")),
           tool("giftopnm " + dir + "/small.gif > /dev/null"), "giftopnm");
    return std::system(("rm -rf " + dir).c_str()) == 0 ? 0 : 1;
}
