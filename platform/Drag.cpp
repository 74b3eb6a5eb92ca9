#include "platform/Drag.h"

#include <QDrag>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include "platform/GuiApp.h"
#include "platform/Window.h"

namespace platform {

namespace {

// How often the engine's idle runs while a drag is carried out.
constexpr int kIdleIntervalMs = 10;

DragHandler handler = nullptr;
// The offer of the drag being handled, valid while the handler runs.
const QMimeData *current = nullptr;
bool currentIsOwn = false;
bool lastWasOwn = false; // the drag of the last Enter or Within
bool running = false;

// The source of every drag this program starts: it outlives any window.
QObject *dragSource()
{
    static QObject *source = new QObject;
    return source;
}

// The picture of a drag: its image made smaller, else the first lines of
// its text (or file names) on a pale label; at most this size.
constexpr int kPictureMostWidth = 240;
constexpr int kPictureMostHeight = 160;
constexpr int kPictureLines = 4;
constexpr int kPictureMargin = 4;
// The picture lies beside the pointer, below it on the right.
constexpr int kPictureOffset = 12;
const QPoint kPictureHotSpot(-kPictureOffset, -kPictureOffset);

QStringList pictureLines(const ClipSet &formats)
{
    QStringList lines;
    if (auto text = formats.find(ClipFormat::Text); text != formats.end()) {
        lines = QString::fromUtf8(text->second.data(), qsizetype(text->second.size())).split(QLatin1Char('\n'));
    } else if (auto files = formats.find(ClipFormat::Files); files != formats.end()) {
        for (const QString &path :
             QString::fromUtf8(files->second.data(), qsizetype(files->second.size())).split(QLatin1Char('\n')))
            if (!path.isEmpty())
                lines << path.section(QLatin1Char('/'), -1);
    }
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.size() > kPictureLines) {
        lines = lines.mid(0, kPictureLines);
        lines.last() += QStringLiteral(" \u2026");
    }
    return lines;
}

} // namespace

QImage dragPicture(const ClipSet &formats)
{
    if (auto png = formats.find(ClipFormat::Png); png != formats.end()) {
        QImage image = QImage::fromData(reinterpret_cast<const uchar *>(png->second.data()),
                                        int(std::min<size_t>(png->second.size(), size_t(INT32_MAX))));
        if (!image.isNull()) {
            if (image.width() > kPictureMostWidth || image.height() > kPictureMostHeight)
                image = image.scaled(kPictureMostWidth, kPictureMostHeight, Qt::KeepAspectRatio,
                                     Qt::SmoothTransformation);
            return image.convertToFormat(QImage::Format_ARGB32);
        }
    }
    QStringList lines = pictureLines(formats);
    if (lines.isEmpty())
        return QImage();
    QFont font = QGuiApplication::font();
    QFontMetrics metrics(font);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    width = std::min(width + 2 * kPictureMargin, kPictureMostWidth);
    int height = std::min(int(lines.size()) * metrics.lineSpacing() + 2 * kPictureMargin, kPictureMostHeight);
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(QColor(255, 255, 224, 208));
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.setPen(Qt::black);
    int y = kPictureMargin + metrics.ascent();
    for (const QString &line : lines) {
        painter.drawText(kPictureMargin, y,
                         metrics.elidedText(line, Qt::ElideRight, width - 2 * kPictureMargin));
        y += metrics.lineSpacing();
    }
    return picture;
}

void setDragHandler(DragHandler h)
{
    handler = h;
}

bool dragHas(ClipFormat format)
{
    return current != nullptr && mimeHas(current, format);
}

std::string dragGet(ClipFormat format)
{
    return current != nullptr ? mimeGet(current, format) : std::string();
}

bool dragIsOwn()
{
    return currentIsOwn;
}

bool dragRunning()
{
    return running;
}

int dragPictureOffset()
{
    return kPictureOffset;
}

DropAction deliverDrag(DragMessage message, Window *window, const QMimeData *offer, const QObject *source,
                       int x, int y, uint8_t modifiers)
{
    if (handler == nullptr)
        return DropAction::None;
    // A handler that a drop runs may lead to another drag's events: the
    // outer offer comes back afterwards.
    const QMimeData *outer = current;
    bool outerOwn = currentIsOwn;
    current = offer;
    if (message != DragMessage::Leave)
        lastWasOwn = source != nullptr && source == dragSource();
    currentIsOwn = lastWasOwn;
    DropAction answer = handler(message, window, x, y, modifiers);
    current = outer;
    currentIsOwn = outerOwn;
    return answer;
}

bool runDrag(const ClipSet &formats, void (*idle)(), DropAction &done)
{
    done = DropAction::None;
    if (running || formats.empty() || !hasWindowSystem() || QGuiApplication::mouseButtons() == Qt::NoButton)
        return false;
    running = true;
    auto *drag = new QDrag(dragSource());
    drag->setMimeData(mimeOf(formats));
    QImage picture = dragPicture(formats);
    if (!picture.isNull()) {
        drag->setPixmap(QPixmap::fromImage(picture));
        drag->setHotSpot(kPictureHotSpot);
    }
    QTimer pump;
    bool inIdle = false;
    if (idle != nullptr) {
        QObject::connect(&pump, &QTimer::timeout, [idle, &inIdle] {
            if (inIdle)
                return;
            inIdle = true;
            idle();
            inIdle = false;
        });
        pump.start(kIdleIntervalMs);
    }
    // Qt deletes the drag when it ends.
    Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    pump.stop();
    running = false;
    // The release ended the drag, and no widget heard it.
    releaseButtons();
    done = action == Qt::MoveAction   ? DropAction::Move
           : action == Qt::CopyAction ? DropAction::Copy
                                      : DropAction::None;
    return true;
}

} // namespace platform
