/*
 * Exchanges clipboard data with other programs through Qt, translating between the engine's
 * formats and MIME types. Each put adds one format to a remembered set and offers the whole set
 * again, because Qt replaces the clipboard's contents as a unit; a clear starts a new set. Reading
 * goes through the mime functions, which also accept variants such as UTF-16 text and raw images.
 * The last data object put is remembered by address to help tell whether the contents are still
 * this process's own.
 */
#include "platform/Clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <bit>
#include <map>

#include "platform/GuiApp.h"

namespace platform {

namespace {

const char *const kStyledType = "application/x-lumorand-styled";
// The names other programs give RTF, the first the one offered.
const char *const kRtfTypes[] = {"text/rtf", "application/rtf", "text/richtext"};

// The formats put since the last clear.
ClipSet &offered()
{
    static ClipSet formats;
    return formats;
}

// The data this process last put on the clipboard; compared, never
// followed (the clipboard owns it).
const QMimeData *lastPut = nullptr;

QClipboard *board()
{
    // Qt's clipboard needs a running GUI application, so without one this is null and callers must
    // check.
    return hasGuiApplication() ? QGuiApplication::clipboard() : nullptr;
}

std::string bytesOf(const QByteArray &data)
{
    // The explicit size keeps zero bytes inside binary data.
    return std::string(data.constData(), size_t(data.size()));
}

// UTF-16 text another program offers, when it offers no UTF-8.
bool utf16Text(const QMimeData *mime, std::string &out)
{
    for (const QString &type : mime->formats()) {
        if (!type.startsWith("text/plain") || !type.contains("utf-16", Qt::CaseInsensitive))
            continue;
        // The bytes are put in host order first, because fromUtf16 is given them as native 16-bit
        // units; hence also the length divided by 2.
        std::string units = utf16InHostOrder(bytesOf(mime->data(type)));
        out = QString::fromUtf16(reinterpret_cast<const char16_t *>(units.data()),
                                 qsizetype(units.size() / 2))
                  .toUtf8()
                  .toStdString();
        return true;
    }
    return false;
}

// The name under which the offer holds RTF, empty for none.
QString rtfType(const QMimeData *mime)
{
    for (const char *type : kRtfTypes)
        if (mime->hasFormat(type))
            return type;
    return QString();
}

} // namespace

bool qt::clipboardAvailable()
{
    return board() != nullptr;
}

// The caller owns the result until it is handed on, as clipboardPut does with setMimeData.
QMimeData *mimeOf(const ClipSet &formats)
{
    auto *mime = new QMimeData;
    for (const auto &[format, bytes] : formats) {
        QByteArray data(bytes.data(), qsizetype(bytes.size()));
        switch (format) {
        case ClipFormat::Text: mime->setText(QString::fromUtf8(data)); break;
        case ClipFormat::Html: mime->setHtml(QString::fromUtf8(data)); break;
        case ClipFormat::Png: mime->setData("image/png", data); break;
        case ClipFormat::Styled: mime->setData(kStyledType, data); break;
        case ClipFormat::Rtf: mime->setData(kRtfTypes[0], data); break;
        case ClipFormat::Files: {
            QList<QUrl> urls;
            // Paths are separated by newlines and empty pieces are skipped, so "/a\n/b\n" gives
            // two URLs.
            for (const QByteArray &line : data.split('\n'))
                if (!line.isEmpty())
                    urls.append(QUrl::fromLocalFile(QString::fromUtf8(line)));
            mime->setUrls(urls);
            break;
        }
        }
    }
    return mime;
}

bool mimeHas(const QMimeData *mime, ClipFormat format)
{
    if (mime == nullptr)
        return false;
    switch (format) {
    case ClipFormat::Text: {
        std::string unused;
        // Only the answer matters here; the converted text is dropped.
        return mime->hasText() || utf16Text(mime, unused);
    }
    case ClipFormat::Html: return mime->hasHtml();
    // An image without PNG data counts as well, since mimeGet encodes it on demand.
    case ClipFormat::Png: return mime->hasFormat("image/png") || mime->hasImage();
    case ClipFormat::Styled: return mime->hasFormat(kStyledType);
    case ClipFormat::Rtf: return !rtfType(mime).isEmpty();
    case ClipFormat::Files:
        // Web links also arrive as URLs, so at least one must be a local file.
        for (const QUrl &url : mime->urls())
            if (url.isLocalFile())
                return true;
        return false;
    }
    return false;
}

std::string mimeGet(const QMimeData *mime, ClipFormat format)
{
    if (mime == nullptr)
        return std::string();
    switch (format) {
    case ClipFormat::Text: {
        std::string out;
        // UTF-16 is used only when neither plain type is offered; if none is found, Qt's own text
        // conversion below decides.
        if (!mime->hasFormat("text/plain") && !mime->hasFormat("text/plain;charset=utf-8") &&
            utf16Text(mime, out))
            return out;
        out = mime->text().toUtf8().toStdString();
        // A UTF-8 byte-order mark is no text.
        if (out.compare(0, 3, "\xEF\xBB\xBF") == 0)
            out.erase(0, 3);
        return out;
    }
    case ClipFormat::Html: return mime->html().toUtf8().toStdString();
    case ClipFormat::Styled: return bytesOf(mime->data(kStyledType));
    case ClipFormat::Rtf: {
        QString type = rtfType(mime);
        return type.isEmpty() ? std::string() : bytesOf(mime->data(type));
    }
    case ClipFormat::Png: {
        // Existing PNG bytes are passed on unchanged; only other images are decoded and encoded
        // again.
        if (mime->hasFormat("image/png"))
            return bytesOf(mime->data("image/png"));
        QImage image = qvariant_cast<QImage>(mime->imageData());
        if (image.isNull())
            return std::string();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytesOf(png);
    }
    case ClipFormat::Files: {
        std::string out;
        for (const QUrl &url : mime->urls()) {
            // Non-local URLs are left out, and the rest are joined by newlines, the form mimeOf
            // splits again.
            if (!url.isLocalFile())
                continue;
            if (!out.empty())
                out += '\n';
            out += url.toLocalFile().toUtf8().toStdString();
        }
        return out;
    }
    }
    return std::string();
}

bool clipboardHas(ClipFormat format)
{
    QClipboard *clip = board();
    return mimeHas(clip != nullptr ? clip->mimeData() : nullptr, format);
}

std::string clipboardGet(ClipFormat format)
{
    QClipboard *clip = board();
    return mimeGet(clip != nullptr ? clip->mimeData() : nullptr, format);
}

void clipboardClear()
{
    // The set is forgotten even without a clipboard, so formats from before cannot return with a
    // later put.
    offered().clear();
    if (QClipboard *clip = board()) {
        // An empty data object is put rather than nothing, so lastPut can still identify the
        // cleared clipboard as ours.
        auto *mime = new QMimeData;
        clip->setMimeData(mime);
        lastPut = mime;
    }
}

bool clipboardPut(ClipFormat format, const std::string &bytes)
{
    QClipboard *clip = board();
    if (clip == nullptr)
        return false;
    // Putting the same format twice replaces its bytes; different formats add up, so Text followed
    // by Html offers both. When there is no clipboard, the set stays unchanged.
    offered()[format] = bytes;
    QMimeData *mime = mimeOf(offered());
    // The clipboard takes ownership and deletes the object when it is replaced, so a fresh one is
    // built for each put.
    clip->setMimeData(mime);
    lastPut = mime;
    return true;
}

bool clipboardOwned()
{
    QClipboard *clip = board();
    // Platforms without a shared clipboard (offscreen) never report owning
    // it: there the data still being ours tells.
    return clip == nullptr || clip->ownsClipboard() || (lastPut != nullptr && clip->mimeData() == lastPut);
}

std::string utf16InHostOrder(const std::string &bytes)
{
    std::string units = bytes;
    // A trailing odd byte is dropped, so 5 bytes become 4 and whole units remain.
    units.resize(units.size() & ~size_t(1));
    // The size is even by now, so this returns 0 or 2 bytes as they are, before a mark is looked
    // for.
    if (units.size() < 3)
        return units;
    auto b0 = uint8_t(units[0]), b1 = uint8_t(units[1]);
    bool bigMark = b0 == 0xFE && b1 == 0xFF, littleMark = b0 == 0xFF && b1 == 0xFE;
    // Without a byte-order mark the units are taken to be in host order already.
    if (!bigMark && !littleMark)
        return units;
    units.erase(0, 2);
    bool hostLittle = std::endian::native == std::endian::little;
    // Equal means the orders differ: a big-endian mark on a little-endian host, or the reverse. FE
    // FF 00 41 on a little-endian host loses its mark and becomes 41 00.
    if (bigMark == hostLittle)
        for (size_t i = 0; i + 1 < units.size(); i += 2)
            std::swap(units[i], units[i + 1]);
    return units;
}

} // namespace platform
