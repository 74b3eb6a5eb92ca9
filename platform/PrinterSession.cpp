/*
 * Owns the run's single QPrinter and drives a QPainter over it for print jobs. The functions
 * outside qt reach the printer through platform::sessionPrinter(), which loads the Qt module
 * before calling the qt form here, so asking for the paper can create the printer. A job runs
 * begin(), then drawing and newPage(), then end(). For PDF output the pages go to a temporary name
 * and are renamed at the end, so a job that fails or is dropped leaves an earlier file of the
 * final name untouched.
 */
#include "platform/PrinterSession.h"

#include <cstdio>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "platform/GuiApp.h"
#include "platform/Raster.h"

namespace platform {

namespace {
QPrinter *printer = nullptr;
// Kept apart from the printer, so it survives releasePrintSession().
std::string defaultOutput;
} // namespace

QPrinter *qt::sessionPrinter()
{
    // A failed start leaves the pointer null, so the next call tries again.
    if (printer == nullptr && ensureGuiApplication()) {
        printer = new QPrinter(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setFullPage(true);
        printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        // ExactMatch keeps the size as given instead of snapping it to a nearby standard one. 612
        // x 792 points is 8.5 x 11 inches.
        printer->setPageSize(QPageSize(QSizeF(612, 792), QPageSize::Point, QString(), QPageSize::ExactMatch));
    }
    return printer;
}

bool qt::hasPrintSession()
{
    return printer != nullptr;
}

void qt::releasePrintSession()
{
    // Jobs must have ended by now, since their painter draws on this printer.
    delete printer;
    printer = nullptr;
}

bool setSessionPaper(int width, int height)
{
    QPrinter *p = sessionPrinter();
    if (p == nullptr || width <= 0 || height <= 0)
        return false;
    // In landscape the layout would swap the sides, and getSessionPaper() would not give back the
    // width and height set here.
    p->setPageOrientation(QPageLayout::Portrait);
    return p->setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch));
}

bool getSessionPaper(int &width, int &height)
{
    QPrinter *p = sessionPrinter();
    if (p == nullptr)
        return false;
    // The full rectangle ignores margins; fractions of a point are cut off by the conversion to
    // int.
    QRectF r = p->pageLayout().fullRect(QPageLayout::Point);
    width = int(r.width());
    height = int(r.height());
    return true;
}

int sessionResolution()
{
    QPrinter *p = sessionPrinter();
    return p != nullptr && p->resolution() > 0 ? p->resolution() : 72;
}

void setDefaultOutputFile(const std::string &utf8Path)
{
    defaultOutput = utf8Path;
}

std::string outputFile()
{
    QPrinter *p = sessionPrinter();
    if (p != nullptr && !p->outputFileName().isEmpty())
        return p->outputFileName().toStdString();
    return defaultOutput;
}

bool printsToFile()
{
    QPrinter *p = sessionPrinter();
    // Without a printer the answer is true, as for PDF.
    return p == nullptr || p->outputFormat() == QPrinter::PdfFormat;
}

struct PrintJob::State {
    QPainter painter;
    // True from a successful begin() until end(); drawing, newPage() and end() do nothing useful
    // without it.
    bool started = false;
    // A PDF is written beside its file and takes its name when it ends.
    std::string partPath, finalPath;
};

PrintJob::PrintJob() : state(new State) {}

PrintJob::~PrintJob()
{
    // A job destroyed before end() is abandoned: the painter is closed first, then the partial PDF
    // is deleted.
    if (state->started) {
        state->painter.end();
        if (!state->partPath.empty())
            std::remove(state->partPath.c_str());
    }
    delete state;
}

bool PrintJob::begin(const std::string &utf8Title)
{
    QPrinter *p = sessionPrinter();
    if (p == nullptr)
        return false;
    p->setDocName(QString::fromStdString(utf8Title));
    if (p->outputFormat() == QPrinter::PdfFormat) {
        if (p->outputFileName().isEmpty() && defaultOutput.empty())
            return false;
        // A name set on the printer wins over the default. With "out.pdf" the pages are written to
        // "out.pdf.part".
        state->finalPath = p->outputFileName().isEmpty() ? defaultOutput : p->outputFileName().toStdString();
        state->partPath = state->finalPath + ".part";
        p->setOutputFileName(QString::fromStdString(state->partPath));
    }
    if (!state->painter.begin(p)) {
        // Otherwise the next begin() would take the temporary name for a chosen one.
        p->setOutputFileName(QString());
        return false;
    }
    state->started = true;
    // Pictures go into the document as they are, not as JPEG.
    state->painter.setRenderHint(QPainter::LosslessImageRendering, true);
    state->painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Points: the printer's resolution is higher.
    double scale = p->resolution() / 72.0;
    // At 720 dots per inch, for example, the scale is 10, so one unit of drawing is still one
    // point.
    state->painter.scale(scale, scale);
    return true;
}

void PrintJob::drawPicture(const Surface &picture, const Rect &source, const Rect &dest, bool blackAndWhite)
{
    if (!state->started || picture.getDepth() != 32)
        return;
    // This image only wraps the surface's pixels, which fit Format_RGB32 at 32 bits alone; hence
    // the depth check.
    QImage image(picture.getData(), picture.getWidth(), picture.getHeight(), int(picture.getRowBytes()),
                 QImage::Format_RGB32);
    // The copy owns its pixels, so the black and white step below leaves the surface unchanged.
    QImage shown = image.copy(QRect(source.left, source.top, source.right - source.left, source.bottom - source.top));
    if (blackAndWhite)
        for (int y = 0; y < shown.height(); y++) {
            auto *row = reinterpret_cast<QRgb *>(shown.scanLine(y));
            for (int x = 0; x < shown.width(); x++) {
                // Times 257 widens 8-bit components to 16 bits (255 becomes 65535). Grey 127 gives
                // 381 * 257 = 97917 and turns black; grey 128 gives 98688 and turns white.
                uint32_t sum = uint32_t(qRed(row[x]) + qGreen(row[x]) + qBlue(row[x])) * 257;
                row[x] = sum <= 98302 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            }
        }
    state->painter.drawImage(QRectF(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top), shown);
}

void PrintJob::frameRect(const Rect &dest)
{
    if (!state->started)
        return;
    // The rectangle's outermost ring of points, as four filled bands: a
    // stroke would be outlined by Qt into a path that renderers blur.
    int w = dest.right - dest.left, h = dest.bottom - dest.top;
    if (w <= 0 || h <= 0)
        return;
    QPainter &p = state->painter;
    // Right and bottom are exclusive, so the far bands start one point before them.
    p.fillRect(QRectF(dest.left, dest.top, w, 1), Qt::black);
    p.fillRect(QRectF(dest.left, dest.bottom - 1, w, 1), Qt::black);
    p.fillRect(QRectF(dest.left, dest.top, 1, h), Qt::black);
    p.fillRect(QRectF(dest.right - 1, dest.top, 1, h), Qt::black);
}

bool PrintJob::newPage()
{
    QPrinter *p = sessionPrinter();
    return state->started && p != nullptr && p->newPage();
}

bool PrintJob::end()
{
    if (!state->started)
        return false;
    // Cleared first, so the destructor will not end the painter or delete the file a second time.
    state->started = false;
    bool ok = state->painter.end();
    // The next job asks again for its file.
    if (sessionPrinter() != nullptr)
        sessionPrinter()->setOutputFileName(QString());
    if (!state->partPath.empty()) {
        // Only after the painter has ended is the PDF completely written, so the rename must
        // follow it. A failed rename also makes the result false.
        if (ok)
            ok = std::rename(state->partPath.c_str(), state->finalPath.c_str()) == 0;
        else
            std::remove(state->partPath.c_str());
    }
    return ok;
}

} // namespace platform
