// Rescaling image buffers: nearest neighbour and spline-filtered, and the
// resizing of an image's pixmaps from their unscaled originals.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "display/LRDisplay.h"

namespace {

// The source index of every destination pixel of a row. Shrinking walks
// the error term of the nearest-neighbour scaler, keeping the first pixel;
// enlarging (and an equal size) repeats every source pixel evenly, pixel d
// taking source pixel d * sw / dw, so no source pixel is dropped.
std::vector<uint32_t> columnMap(uint32_t sw, uint32_t dw)
{
    std::vector<uint32_t> map;
    map.reserve(dw);
    if (dw >= sw) {
        // Going from 2 to 5 gives 0, 0, 0, 1, 1. The product is taken in 64 bits so that it cannot
        // overflow.
        for (uint32_t d = 0; d < dw; d++)
            map.push_back(uint32_t(uint64_t(d) * sw / dw));
        return map;
    }
    // The error term selects exactly dw source pixels, in ascending order. Going from 5 to 2 it
    // starts at -1, becomes 3 at pixel 0, takes pixel 1 and drops to -3, becomes 1 at pixel 2,
    // then takes pixel 3: the map is 1, 3.
    int64_t e = 2 * int64_t(dw) - sw;
    for (uint32_t s = 0; s < sw && map.size() < dw; s++) {
        if (e < 0) {
            e += 2 * int64_t(dw);
        } else {
            map.push_back(s);
            e += 2 * (int64_t(dw) - sw);
        }
    }
    return map;
}

// The source row of every destination row.
std::vector<uint32_t> rowMap(uint32_t sh, uint32_t dh)
{
    if (dh <= sh)
        return columnMap(sh, dh); // equal heights copy every row
    std::vector<uint32_t> map;
    map.reserve(dh);
    uint32_t s = 0;
    map.push_back(0);
    // Enlarging rows uses an error term rather than the even division of columnMap, so the repeats
    // can fall elsewhere: 4 to 5 gives rows 0, 1, 1, 2, 3 but columns 0, 0, 1, 2, 3. The start
    // value already includes the step for row 0, which is pushed above.
    int64_t e = 2 * int64_t(sh) - dh + 2 * int64_t(sh) - 2 * int64_t(dh);
    for (uint32_t d = 1; d < dh; d++) {
        if (e >= 0) {
            // The bound keeps the index inside the source. The map never goes backwards, so
            // repeated rows are neighbours, as scaleImage needs for its row copy.
            if (s + 1 < sh)
                s++;
            e += 2 * int64_t(sh) - 2 * int64_t(dh);
        } else {
            e += 2 * int64_t(sh);
        }
        map.push_back(s);
    }
    return map;
}

void scaleRow(const uint8_t *src, uint8_t *dst, const std::vector<uint32_t> &map, int bitsPerPixel)
{
    size_t n = map.size();
    switch (bitsPerPixel) {
    case 1:
        // The loop only sets bits, so the row has to start at zero. Pixel 10 is bit 0x20 of byte
        // 1.
        memset(dst, 0, (n + 7) / 8);
        for (size_t d = 0; d < n; d++)
            if (src[map[d] / 8] & (0x80 >> (map[d] % 8)))
                dst[d / 8] |= uint8_t(0x80 >> (d % 8));
        break;
    case 16:
        for (size_t d = 0; d < n; d++)
            memcpy(dst + 2 * d, src + 2 * size_t(map[d]), 2);
        break;
    case 32:
        for (size_t d = 0; d < n; d++)
            memcpy(dst + 4 * d, src + 4 * size_t(map[d]), 4);
        break;
    default: // 8 bits, and 2 and 4 bits in whole bytes
        for (size_t d = 0; d < n; d++)
            dst[d] = src[map[d]];
        break;
    }
}

// The count of row units the row scaler walks: pixels, or whole bytes for
// 2 and 4 bits per pixel.
uint32_t rowUnits(uint32_t width, int bitsPerPixel)
{
    // Pixels sharing a byte move together: 16 pixels at 2 bits are 4 units, scaled like 8-bit
    // pixels.
    if (bitsPerPixel == 2)
        return width / 4;
    if (bitsPerPixel == 4)
        return width / 2;
    return width;
}

} // namespace

void LRDisplay::scaleImage(const LRImageBuffer *source, LRImageBuffer *destination)
{
    // No depth conversion is done here; buffers of different depths leave the destination
    // untouched.
    if (source == nullptr || destination == nullptr || source->bitsPerPixel != destination->bitsPerPixel)
        return;
    int bpp = source->bitsPerPixel;
    if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 32)
        return;
    uint32_t sw = rowUnits(source->width, bpp), dw = rowUnits(destination->width, bpp);
    if (sw == 0 || dw == 0 || source->height == 0 || destination->height == 0)
        return;
    std::vector<uint32_t> columns = columnMap(sw, dw);
    std::vector<uint32_t> rows = rowMap(source->height, destination->height);
    for (size_t d = 0; d < rows.size(); d++) {
        uint8_t *out = destination->data + d * destination->bytesPerRow;
        // A repeated source row is copied from the finished row above instead of being scaled
        // again, which relies on the rows being filled from top to bottom.
        if (d > 0 && rows[d] == rows[d - 1])
            memcpy(out, out - destination->bytesPerRow, destination->bytesPerRow);
        else
            scaleRow(source->data + size_t(rows[d]) * source->bytesPerRow, out, columns, bpp);
    }
}

namespace {

// The spline pieces through n samples: piece i is
// y[i] + D[i] t + c[i] t^2 + k[i] t^3 for t in 0-1.
struct Spline {
    // Borrowed, not copied: the samples must outlive the spline.
    const double *y;
    std::vector<double> D, c, k;

    // Needs at least two samples, since both end equations read a neighbour. resampleLine builds
    // one only from three samples up.
    Spline(const double *samples, uint32_t n) : y(samples), D(n), c(n), k(n)
    {
        // The tridiagonal system of the derivatives, by elimination and
        // substitution.
        std::vector<double> diag(n), rhs(n);
        for (uint32_t i = 0; i < n; i++) {
            // Inner rows say D[i-1] + 4 D[i] + D[i+1] = 3 (y[i+1] - y[i-1]); the end rows have 2
            // on the diagonal, which makes the curvature zero at both ends. Samples 0, 1, 0 give
            // the derivatives 1.5, 0, -1.5.
            diag[i] = (i == 0 || i == n - 1) ? 2 : 4;
            if (i == 0)
                rhs[i] = 3 * (y[1] - y[0]);
            else if (i == n - 1)
                rhs[i] = 3 * (y[n - 1] - y[n - 2]);
            else
                rhs[i] = 3 * (y[i + 1] - y[i - 1]);
        }
        for (uint32_t i = 1; i < n; i++) {
            // The off-diagonal entries are all 1, so they need no storage. The diagonal stays
            // above 1 throughout, so neither division meets a zero.
            double f = 1 / diag[i - 1];
            diag[i] -= f;
            rhs[i] -= f * rhs[i - 1];
        }
        D[n - 1] = rhs[n - 1] / diag[n - 1];
        for (uint32_t i = n - 1; i-- > 0;)
            D[i] = (rhs[i] - D[i + 1]) / diag[i];
        for (uint32_t i = 0; i + 1 < n; i++) {
            // These make piece i arrive at y[i + 1] with slope D[i + 1], so neighbouring pieces
            // join smoothly. There are n - 1 pieces; the last c and k stay 0.
            c[i] = 3 * (y[i + 1] - y[i]) - 2 * D[i] - D[i + 1];
            k[i] = 2 * (y[i] - y[i + 1]) + D[i] + D[i + 1];
        }
    }

    double at(uint32_t i, double t) const { return y[i] + t * (D[i] + t * (c[i] + t * k[i])); }

    // The integral of piece i from t = a to t = b.
    double integral(uint32_t i, double a, double b) const
    {
        auto f = [&](double t) {
            return t * (y[i] + t * (D[i] / 2 + t * (c[i] / 3 + t * k[i] / 4)));
        };
        return f(b) - f(a);
    }

    // The integral from x0 to x1 over the pieces; past the last sample the
    // line holds that sample.
    double integrate(double x0, double x1, uint32_t n) const
    {
        const double tolerance = 1e-8;
        double sum = 0;
        double last = double(n - 1);
        // The line is n units long but its last sample sits at n - 1, so the final output reaches
        // past the pieces. With 4 samples and 2 outputs, the second covers 2 to 4: piece 2, then
        // one unit of y[3]. A range wholly past the end skips the loop below.
        if (x1 > last) {
            double from = x0 > last ? x0 : last;
            sum += y[n - 1] * (x1 - from);
            x1 = last;
        }
        while (x1 - x0 > tolerance) {
            // The tolerance puts a start such as 1.9999999999 into piece 2 instead of leaving a
            // sliver of piece 1.
            uint32_t i = uint32_t(std::floor(x0 + tolerance));
            if (i > n - 2)
                i = n - 2;
            double a = x0 - i;
            double b = x1 - i;
            if (b > 1)
                b = 1;
            if (a < 0)
                a = 0;
            sum += integral(i, a, b);
            x0 = i + b;
            // Setting the exact integer stops rounding errors from building up from piece to
            // piece.
            if (b >= 1)
                x0 = double(i + 1);
        }
        return sum;
    }
};

// Resamples a line of n samples (0-1) into m outputs (0-255).
void resampleLine(const double *y, uint32_t n, uint8_t *out, uint32_t m)
{
    std::vector<double> v(m);
    // The order of the cases matters: each removes sizes the later ones cannot take. The
    // two-sample line divides by m - 1, and the spline is left with at least three samples and two
    // outputs.
    if (m == n) {
        for (uint32_t j = 0; j < m; j++)
            v[j] = y[j];
    } else if (n == 1) {
        for (uint32_t j = 0; j < m; j++)
            v[j] = y[0];
    } else if (m == 1) {
        double sum = 0;
        for (uint32_t i = 0; i < n; i++)
            sum += y[i];
        v[0] = sum / n;
    } else if (n == 2) {
        // Two samples make a straight line that reaches both ends: 0 and 1 into 5 outputs give 0,
        // 0.25, 0.5, 0.75, 1.
        for (uint32_t j = 0; j < m; j++)
            v[j] = y[0] + (y[1] - y[0]) * j / (m - 1);
    } else {
        Spline spline(y, n);
        for (uint32_t j = 0; j < m; j++) {
            if (n < m) {
                // Enlarging reads the curve at single points. From 4 samples to 8 outputs, output
                // 1 reads x = 0.5, and outputs 6 and 7, at 3 and 3.5, hold the last sample.
                double x = double(j) * n / m;
                if (x >= n - 1) {
                    v[j] = y[n - 1];
                    continue;
                }
                uint32_t i = uint32_t(std::floor(x));
                double t = x - i;
                if (t >= 0.99999999) {
                    i++;
                    t = 0;
                }
                v[j] = i >= n - 1 ? y[n - 1] : spline.at(i, t);
            } else {
                // Shrinking takes the mean of the curve over the stretch an output covers, so
                // every source sample contributes and fine detail is averaged rather than skipped.
                double x0 = double(j) * n / m, x1 = double(j + 1) * n / m;
                v[j] = spline.integrate(x0, x1, n) / (x1 - x0);
            }
        }
    }
    for (uint32_t j = 0; j < m; j++) {
        // The spline can swing outside the range of its samples, and without the clamp such a
        // value would wrap in the byte.
        double value = v[j] < 0 ? 0 : (v[j] > 1 ? 1 : v[j]);
        out[j] = uint8_t(int(value * 255 + 0.5));
    }
}

// One colour channel of a pixel: its position and largest value.
struct Channel {
    uint32_t shift;
    uint32_t maximum;
};

Channel channelOf(uint32_t mask)
{
    Channel c = {0, 0};
    // Without this return the loop below would never end for an empty mask.
    if (mask == 0)
        return c;
    while (!(mask & 1)) {
        mask >>= 1;
        c.shift++;
    }
    // What is left of the shifted mask is the largest value of the channel: 0x7C00 gives shift 10
    // and maximum 31. The bits of the mask must be contiguous.
    c.maximum = mask;
    return c;
}

} // namespace

// Filters in two passes, rows into an intermediate image of the new width and old height, then
// columns into the destination. Each channel is resampled on its own as values from 0 to 1.
void LRDisplay::scaleImageFiltered(const LRImageBuffer *source, LRImageBuffer *destination)
{
    if (source == nullptr || destination == nullptr || source->bitsPerPixel != destination->bitsPerPixel)
        return;
    int bpp = source->bitsPerPixel;
    if (bpp != 1 && bpp != 8 && bpp != 16 && bpp != 32)
        return;
    uint32_t sw = source->width, sh = source->height, dw = destination->width, dh = destination->height;
    if (sw == 0 || sh == 0 || dw == 0 || dh == 0)
        return;
    // The channels of the pixels: one for 1 and 8 bits, three for the
    // direct-colour depths (16-bit ones from the display's masks).
    std::vector<Channel> in, between;
    if (bpp == 32) {
        in = {{16, 255}, {8, 255}, {0, 255}};
    } else if (bpp == 16) {
        uint32_t r = 0, g = 0, b = 0;
        getPixelMasks(r, g, b);
        // With any mask empty, five bits per channel are assumed. This also keeps the maximum
        // above 0, by which the samples are divided.
        if (r == 0 || g == 0 || b == 0) {
            r = 0x7C00;
            g = 0x03E0;
            b = 0x001F;
        }
        in = {channelOf(r), channelOf(g), channelOf(b)};
    } else {
        in = {{0, bpp == 1 ? 1u : 255u}};
    }
    // Between the passes every channel has a full byte, so 16-bit pixels are not rounded to their
    // few levels twice.
    between = in.size() == 3 ? std::vector<Channel>{{16, 255}, {8, 255}, {0, 255}}
                             : std::vector<Channel>{{0, 255}};
    size_t count = in.size();
    // The intermediate image; a size that cannot be had leaves the
    // destination as it was.
    size_t middleSize = size_t(dw) * sh;
    std::unique_ptr<uint32_t[]> middle(new (std::nothrow) uint32_t[middleSize]);
    if (!middle)
        return;
    // The channels are merged in with OR, so the pixels must start at zero.
    std::fill(middle.get(), middle.get() + middleSize, 0u);
    // The sample line serves both passes and has to hold a source row as well as a source column;
    // the output line likewise holds a row or a column of the destination.
    uint32_t longest = sw > sh ? sw : sh;
    longest = longest > dw ? longest : dw;
    std::vector<double> samples(longest);
    std::vector<uint8_t> outputs(dw > dh ? dw : dh);

    // Rows to the destination width.
    for (uint32_t yy = 0; yy < sh; yy++) {
        for (size_t ch = 0; ch < count; ch++) {
            for (uint32_t x = 0; x < sw; x++) {
                uint32_t p = getPixel(source, uint16_t(x), uint16_t(yy));
                samples[x] = double((p >> in[ch].shift) & in[ch].maximum) / in[ch].maximum;
            }
            resampleLine(samples.data(), sw, outputs.data(), dw);
            for (uint32_t x = 0; x < dw; x++)
                middle[size_t(yy) * dw + x] |= uint32_t(outputs[x]) << between[ch].shift;
        }
    }
    // Columns to the destination height.
    memset(destination->data, 0, size_t(destination->bytesPerRow) * dh);
    for (uint32_t x = 0; x < dw; x++) {
        std::vector<uint32_t> column(dh, 0);
        for (size_t ch = 0; ch < count; ch++) {
            for (uint32_t yy = 0; yy < sh; yy++)
                samples[yy] = double((middle[size_t(yy) * dw + x] >> between[ch].shift) & 255) / 255;
            resampleLine(samples.data(), sh, outputs.data(), dh);
            for (uint32_t yy = 0; yy < dh; yy++) {
                uint32_t v = outputs[yy];
                // The byte is brought back to the channel's range with rounding: for a maximum of
                // 31, 128 becomes (128 * 31 + 127) / 255 = 16. A one-bit channel is cut at the
                // middle instead.
                if (bpp == 1)
                    v = v >= 128 ? 1 : 0; // the value rounds to 1
                else if (in[ch].maximum != 255)
                    v = (v * in[ch].maximum + 127) / 255;
                column[yy] |= v << in[ch].shift;
            }
        }
        for (uint32_t yy = 0; yy < dh; yy++)
            setPixel(destination, uint16_t(x), uint16_t(yy), column[yy]);
    }
}

void LRDisplay::setAsideUnscaled(LRDrawable *&image, LRDrawable *&mask, LRImageBuffer *&alpha,
                                 LRDrawable *&unscaledImage, LRDrawable *&unscaledMask,
                                 LRImageBuffer *&unscaledAlpha)
{
    // The first resize moves the current pixmaps into the unscaled set. Later ones find that set
    // filled and destroy only the scaled copies, so scaling starts from the originals each time
    // and losses do not add up.
    if (unscaledImage == nullptr) {
        unscaledImage = image;
        unscaledMask = mask;
        unscaledAlpha = alpha;
    } else {
        destroyPixmap(image);
        if (mask != nullptr)
            destroyPixmap(mask);
        destroyImage(alpha);
    }
    // Cleared in both cases, since the objects are now either destroyed or owned by the unscaled
    // set.
    image = nullptr;
    mask = nullptr;
    alpha = nullptr;
}

void LRDisplay::resizeImagePixmaps(LRDrawable *&image, LRDrawable *&mask, uint16_t width,
                                   uint16_t height, LRDrawable *&unscaledMask,
                                   LRDrawable *&unscaledImage, uint16_t unscaledWidth,
                                   uint16_t unscaledHeight, LRImageBuffer *&maskBuffer,
                                   LRImageBuffer *&alpha, LRImageBuffer *&unscaledAlpha, bool quality)
{
    if (image == nullptr)
        return;
    setAsideUnscaled(image, mask, alpha, unscaledImage, unscaledMask, unscaledAlpha);
    destroyImage(maskBuffer);
    maskBuffer = nullptr;

    // Back at the original size the originals themselves return, without scaling. Emptying the
    // unscaled set passes ownership back and makes the next resize set them aside again. The mask
    // buffer was destroyed above, so it is read anew from the mask.
    if (width == unscaledWidth && height == unscaledHeight) {
        image = unscaledImage;
        mask = unscaledMask;
        alpha = unscaledAlpha;
        unscaledImage = unscaledMask = nullptr;
        unscaledAlpha = nullptr;
        if (mask != nullptr)
            maskBuffer = getImage(mask, 0, 0, width, height, false);
        return;
    }

    image = createPixmap(width, height, 0);
    LRImageBuffer *from = getImage(unscaledImage, 0, 0, unscaledWidth, unscaledHeight, false);
    LRImageBuffer *to = createImage(getImageDepth(), width, height, true, 0, false);
    // If one of these could not be had, nothing is painted, but the original stays in the unscaled
    // set for the next resize.
    if (image != nullptr && from != nullptr && to != nullptr) {
        // Images of 8 bits per pixel take nearest neighbour even with quality asked for, so only
        // pixel values found in the source appear.
        if (quality && from->bitsPerPixel != 8)
            scaleImageFiltered(from, to);
        else
            scaleImage(from, to);
        // putImage names no drawable and paints on the current target, so the target is set first;
        // the reset at the end undoes this for the mask too.
        setDrawTarget(image, 0);
        putImage(to, 0, 0, 0, 0, width, height);
    }
    destroyImage(from);
    destroyImage(to);
    if (unscaledAlpha != nullptr) {
        alpha = createImage(8, width, height, true, 0, false);
        if (alpha != nullptr) {
            // Alpha is filtered at 8 bits as well, unlike the image, as its values are amounts
            // that can be averaged.
            if (quality)
                scaleImageFiltered(unscaledAlpha, alpha);
            else
                scaleImage(unscaledAlpha, alpha);
        }
    }
    if (unscaledMask != nullptr) {
        LRImageBuffer *bits = getImage(unscaledMask, 0, 0, unscaledWidth, unscaledHeight, false);
        // The mask is kept twice, as a buffer and as a pixmap painted from it. It is scaled by
        // nearest neighbour whatever the quality, and the buffer stays with the caller while the
        // bits read from the original are freed here.
        maskBuffer = createImage(1, width, height, true, 0, false);
        mask = createPixmap(width, height, 1);
        if (bits != nullptr && maskBuffer != nullptr) {
            if (bits->bitsPerPixel == 1)
                scaleImage(bits, maskBuffer);
            if (mask != nullptr && setDrawTarget(mask, 0))
                putImage(maskBuffer, 0, 0, 0, 0, width, height);
        }
        destroyImage(bits);
    }
    resetDrawTarget();
}
