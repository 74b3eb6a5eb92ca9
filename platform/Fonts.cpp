/*
 * Numbers the installed font families and draws characters with them as 8-bit coverage pictures.
 * The sorted family list is read once, and a family's place in it, counted from 1, is the number
 * by which fonts are asked for and cached. Font::glyph measures a character on first use and
 * settles which face draws it, this one or a fallback's. Font::coverage paints it when draw first
 * needs it, so measuring text paints nothing.
 */
#include "platform/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "platform/GuiApp.h"
#include "platform/RasterDraw.h"

namespace platform {

static bool lessNoCase(const std::string &a, const std::string &b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
}

const std::vector<std::string> &qt::fontFamilies()
{
    static std::vector<std::string> families;
    static bool read = false;
    // Without a GUI application the list stays empty and read stays false, so a later call tries
    // again.
    if (read || !ensureGuiApplication())
        return families;
    read = true;
    for (const QString &f : QFontDatabase::families()) {
        if (f.isEmpty() || f.startsWith('.') || f.startsWith('%') || QFontDatabase::isPrivateFamily(f))
            continue;
        families.push_back(f.toStdString());
    }
    std::sort(families.begin(), families.end(), lessNoCase);
    // Sorting has put names that differ only in case next to each other, and one of them is kept:
    // Arial and ARIAL share a number.
    families.erase(std::unique(families.begin(), families.end(),
                               [](const std::string &a, const std::string &b) {
                                   return !lessNoCase(a, b) && !lessNoCase(b, a);
                               }),
                   families.end());
    return families;
}

int qt::fontNumber(const std::string &family)
{
    const std::vector<std::string> &list = fontFamilies();
    QString wanted = QString::fromStdString(family);
    for (size_t i = 0; i < list.size(); i++)
        if (wanted.compare(QString::fromStdString(list[i]), Qt::CaseInsensitive) == 0)
            return int(i + 1);
    return 0;
}

// A number outside the list gives the system's general font: with 50 families, 50 is the last one,
// while 0 and 51 both mean the system font.
static QString familyOf(int number)
{
    const std::vector<std::string> &list = fontFamilies();
    if (number >= 1 && size_t(number) <= list.size())
        return QString::fromStdString(list[size_t(number) - 1]);
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

bool qt::fontIsScalable(int number)
{
    return number > 0 && QFontDatabase::isScalable(familyOf(number));
}

std::vector<int> qt::fontBitmapSizes(int number)
{
    std::vector<int> sizes;
    if (number <= 0)
        return sizes;
    for (int s : QFontDatabase::pointSizes(familyOf(number)))
        sizes.push_back(s);
    return sizes;
}

// Filled in two stages: ready once measured, rendered once coverage has no more work to do, which
// also holds for a glyph with nothing to draw.
struct Font::Glyph {
    bool ready = false;
    bool rendered = false; // the coverage is made (on first draw)
    int advance = 0;
    int left = 0; // the coverage's top left corner from the pen position
    int top = 0;
    int width = 0;
    int height = 0;
    quint32 index = 0;       // the glyph in the face that draws it
    Font *owner = nullptr;   // that face (another family's for a fallback)
    std::vector<uint8_t> coverage;
};

// Glyphs larger than this many pixels are measured but not drawn: their
// coverage alone would take gigabytes (a size of 32767).
constexpr double kLargestGlyph = 4096.0 * 4096.0;

struct Font::Impl {
    QRawFont raw;
    // glyph hands out references to these entries; unordered_map keeps them valid when later
    // characters make it rehash.
    std::unordered_map<uint32_t, Glyph> glyphs;
    int number = 0;
    int size = 0;
    int face = 0;
};

// The number of the first installed family with a glyph for the character
// (0 when none has one), asked once per character.
static int fallbackFamily(uint32_t character)
{
    static std::unordered_map<uint32_t, int> chosen;
    auto found = chosen.find(character);
    if (found != chosen.end())
        return found->second;
    int number = 0;
    const std::vector<std::string> &families = fontFamilies();
    for (size_t i = 0; i < families.size() && number == 0; i++) {
        Font *candidate = Font::get(int(i + 1), 12, 0);
        if (candidate != nullptr && candidate->hasCharacter(character))
            number = int(i + 1);
    }
    // A failed search is kept as 0 too, so a character that no family has costs one scan of the
    // list.
    chosen.emplace(character, number);
    return number;
}

Font::~Font()
{
    delete impl;
}

// The cache owns each font until the process ends, so callers must not delete what they get. The
// key holds the size as asked: 0 and 1 are two entries, both set to one pixel.
Font *Font::qtGet(int number, int size, int face)
{
    static std::map<std::tuple<int, int, int>, std::unique_ptr<Font>> cache;
    if (!ensureGuiApplication())
        return nullptr;
    auto key = std::make_tuple(number, size, face);
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second.get();
    QFont qf(familyOf(number));
    qf.setPixelSize(std::max(size, 1));
    qf.setBold((face & FACE_BOLD) != 0);
    qf.setItalic((face & FACE_ITALIC) != 0);
    if (face & FACE_CONDENSED)
        qf.setStretch(QFont::Condensed);
    else if (face & FACE_EXTENDED)
        qf.setStretch(QFont::Expanded);
    qf.setHintingPreference(QFont::PreferFullHinting);
    qf.setStyleStrategy(QFont::NoFontMerging);
    Font *font = new Font;
    font->impl = new Impl;
    font->impl->raw = QRawFont::fromFont(qf);
    font->impl->number = number;
    font->impl->size = size;
    font->impl->face = face;
    font->ascent = int(std::ceil(font->impl->raw.ascent()));
    font->descent = int(std::ceil(font->impl->raw.descent()));
    cache.emplace(key, std::unique_ptr<Font>(font));
    return font;
}

Font::Glyph &Font::glyph(uint32_t c)
{
    Glyph &g = impl->glyphs[c];
    if (g.ready)
        return g;
    // Marked first, so the early returns below also leave a cached entry, and the same character
    // is not looked up again.
    g.ready = true;
    g.rendered = true; // nothing to draw until the box below is known
    QRawFont &raw = impl->raw;
    if (!raw.isValid() || c == 0)
        return g;
    if (!raw.supportsCharacter(char32_t(c)) && c >= 0x80) {
        // Text of a script the face lacks takes the glyph of an installed
        // family that has it, at the same size and face.
        int number = fallbackFamily(c);
        // A fallback to this same font is refused here and below, since glyph would call itself
        // without end. It can come up because fallbackFamily tries only face 0, and this face may
        // lack what that one has.
        Font *other = number != 0 && number != impl->number ? Font::get(number, impl->size, impl->face)
                                                             : nullptr;
        if (other != nullptr && other != this) {
            Glyph &theirs = other->glyph(c);
            g = theirs;
            g.coverage.clear();
            // Worked out afresh, since the other font may already have rendered its own copy,
            // while the coverage here was just cleared and must still be made.
            g.rendered = theirs.owner == nullptr || double(g.width) * g.height > kLargestGlyph;
            return g;
        }
    }
    char32_t ch = char32_t(c);
    QList<quint32> indexes = raw.glyphIndexesForString(QString::fromUcs4(&ch, 1));
    if (indexes.size() != 1)
        return g;
    QList<QPointF> advances = raw.advancesForGlyphIndexes(indexes);
    // Set before the box is checked: a space has an empty box but still moves the pen.
    g.advance = advances.isEmpty() ? 0 : int(std::lround(advances[0].x()));
    QRectF box = raw.boundingRect(indexes[0]);
    if (box.isEmpty())
        return g;
    // One more pixel on every side leaves room for soft edges. A box from 0.4 to 6.2 gives left -1
    // and width 7 + 1 + 1 = 9.
    g.left = int(std::floor(box.left())) - 1;
    g.top = int(std::floor(box.top())) - 1;
    g.width = int(std::ceil(box.right())) + 1 - g.left;
    g.height = int(std::ceil(box.bottom())) + 1 - g.top;
    g.index = indexes[0];
    g.owner = this;
    // Counted in double, as the product of two large ints could overflow. A glyph over the limit
    // is marked rendered with empty coverage, so draw paints nothing but still moves past it.
    g.rendered = double(g.width) * g.height > kLargestGlyph;
    return g;
}

const std::vector<uint8_t> &Font::coverage(Glyph &g)
{
    if (g.rendered)
        return g.coverage;
    g.rendered = true;
    QImage image(g.width, g.height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return g.coverage;
    image.fill(Qt::transparent);
    QGlyphRun run;
    // The index has meaning only in the face it came from, which for a fallback is another font's.
    run.setRawFont(g.owner->impl->raw);
    run.setGlyphIndexes(QList<quint32>{g.index});
    run.setPositions(QList<QPointF>{QPointF(0, 0)});
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setPen(Qt::black);
        // Shifts the pen so that the box's corner lands on pixel 0, 0: with left -1 and top -10
        // the pen is at 1, 10.
        painter.drawGlyphRun(QPointF(-g.left, -g.top), run);
    }
    g.coverage.resize(size_t(g.width) * size_t(g.height));
    for (int y = 0; y < g.height; y++) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < g.width; x++)
            g.coverage[size_t(y) * size_t(g.width) + size_t(x)] = uint8_t(qAlpha(row[x]));
    }
    return g.coverage;
}

bool Font::hasCharacter(uint32_t character) const
{
    return impl->raw.supportsCharacter(char32_t(character));
}

int Font::advance(uint32_t character)
{
    return glyph(character).advance;
}

int Font::measure(const uint32_t *characters, size_t count)
{
    int width = 0;
    for (size_t i = 0; i < count; i++)
        width += advance(characters[i]);
    return width;
}

void Font::draw(Surface &s, int x, int y, const uint32_t *characters, size_t count,
                const int *advances)
{
    for (size_t i = 0; i < count; i++) {
        Glyph &g = glyph(characters[i]);
        const std::vector<uint8_t> &cover = coverage(g);
        if (!cover.empty())
            drawCoverage(s, x + g.left, y + g.top, cover.data(), g.width, g.height, g.width);
        // Advances given by the caller replace the font's own and must hold one entry for each
        // character.
        x += advances != nullptr ? advances[i] : g.advance;
    }
}

} // namespace platform
