#include "display/mac/LRMacPrintDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/LRCharsetConverter.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "display/mac/LRMacDialogs.h"
#include "objects/LRPropertyList.h"
#include "objects/LRTextAttributes.h"
#include "platform/Dialogs.h"
#include "platform/GuiApp.h"
#include "platform/PrinterSession.h"
#include "platform/Raster.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "stacks/LRStack.h"
#include "system/LRFiles.h"

namespace {

// The colour rule of black-and-white printing: dark colours black, light
// ones white.
constexpr uint32_t kBlackLimit = 98302;
// Card pictures are drawn at the printer's resolution up to this, with at
// most this many device pixels per card pixel and pixels in all.
constexpr int kMaxPictureDpi = 300;
constexpr int kMaxPictureScale = 5;
constexpr double kMaxPicturePixels = 80e6;

LRColor blackOrWhite(const LRColor &c)
{
    uint32_t sum = uint32_t(c.red) + c.green + c.blue;
    uint16_t v = sum <= kBlackLimit ? 0 : 0xFFFF;
    LRColor out = c;
    out.red = out.green = out.blue = v;
    out.pixel = v != 0 ? 0xFFFFFF : 0;
    return out;
}

LRMacDisplay *screenDisplay()
{
    return dynamic_cast<LRMacDisplay *>(LRdisplay);
}

bool parseBool(LRStringRef text, bool &out)
{
    if (equalNoCase(text, LRStringRef("true")))
        out = true;
    else if (equalNoCase(text, LRStringRef("false")))
        out = false;
    else
        return false;
    return true;
}

// Up to count numbers separated by commas, exactly count of them.
bool parseNumbers(LRStringRef text, int32_t *out, int count)
{
    uint32_t start = 0;
    int n = 0;
    for (uint32_t i = 0; i <= text.length; i++)
        if (i == text.length || text.ptr[i] == ',') {
            double d;
            LRStringRef piece(text.ptr + start, i - start);
            if (n == count || piece.length == 0 || !stringToReal(piece, d, false) || d < 0 || d > 65535)
                return false;
            out[n++] = int32_t(d);
            start = i + 1;
        }
    return n == count;
}

// The document's file: the job name (no folders, no leading dots) with
// ".pdf", in the current folder.
std::string defaultPdfPath(const std::string &jobName)
{
    std::string name;
    for (char c : jobName)
        name += c == '/' || c == '\0' ? '_' : c;
    while (!name.empty() && name[0] == '.')
        name.erase(0, 1);
    if (name.empty())
        name = "print";
    std::string engine = getCurrentFolder() + "/" + name + ".pdf", utf8;
    if (!nativeToUtf8(engine, utf8))
        return std::string();
    return utf8;
}

} // namespace

LRMacPrintDisplay::LRMacPrintDisplay() : LRMacDisplay(LazyGui{})
{
    resetSettings();
}

LRMacPrintDisplay::~LRMacPrintDisplay()
{
    openCount = 0;
    freeItems();
}

void LRMacPrintDisplay::resetSettings()
{
    cardBorders = false;
    colors = true;
    rowsFirst = true;
    rotated = false;
    placement = false;
    showDialog = 0;
    scale = 1.0;
    currentX = currentY = nextX = nextY = 0;
    paperWidth = 612;
    paperHeight = 792;
    marginTop = marginBottom = marginLeft = marginRight = 72;
    lineExtent = 0;
    gutterH = gutterV = 36;
    pageCount = 0;
    textAlign = 512;
    textFont.clear();
    textSize = 14;
    textHeight = 18;
    textStyle = 85;
}

bool LRMacPrintDisplay::fail(const char *message)
{
    platform::releasePrintSession();
    if (message[0] == '\0')
        LRresult->clear(false);
    else
        LRresult->setText(LRStringRef(message));
    return false;
}

void LRMacPrintDisplay::freeItems()
{
    for (PageItem &item : items)
        LRDisplay::destroyPixmap(item.picture);
    items.clear();
    played = 0;
    delete job;
    job = nullptr;
    jobError = nullptr;
}

uint16_t LRMacPrintDisplay::getDepth()
{
    if (!colors)
        return 1;
    LRMacDisplay *screen = screenDisplay();
    return screen != nullptr ? screen->getDepth() : 32;
}

int32_t LRMacPrintDisplay::textWidth(LRFontMetrics *metrics, const char *text, uint32_t length)
{
    LRMacDisplay *screen = screenDisplay();
    if (screen != nullptr && screen != this)
        return screen->textWidth(metrics, text, length);
    return LRMacDisplay::textWidth(metrics, text, length);
}

void LRMacPrintDisplay::setForeground(const LRColor &color)
{
    LRMacDisplay::setForeground(colors ? color : blackOrWhite(color));
}

void LRMacPrintDisplay::setBackground(const LRColor &color)
{
    LRMacDisplay::setBackground(colors ? color : blackOrWhite(color));
}

bool LRMacPrintDisplay::open()
{
    if (openCount != 0) {
        openCount++;
        return true;
    }
    if (LRdisplay != nullptr) {
        black = *LRdisplay->getBlack();
        white = *LRdisplay->getWhite();
        gray = *LRdisplay->getGray();
        background = colors ? *LRdisplay->getBackground() : *LRdisplay->getWhite();
    }
    setupColorModel(32);
    if (!platform::hasPrintSession() && platform::sessionPrinter() == nullptr) {
        LRresult->setText(LRStringRef("can't create printer session"));
        return false;
    }
    // Without a dialog the engine itself would name the file printed to: in
    // secure mode, as every other file write, that is refused.
    if (LRsecuremode && !showDialog && platform::printsToFile())
        return fail("can't create printer session");
    if (!platform::setSessionPaper(paperWidth, paperHeight))
        return fail("can't use page format");
    if (showDialog) {
        LRStack *s = LRdefaultstack;
        platform::Window *parent = s != nullptr ? platformWindowOf(s->getWindow()) : nullptr;
        platform::DialogAnswer a = platform::runPrintDialog(sheet != 0, parent, [] {
            LRdisplay->handleUpdates();
            LRdisplay->wait(0.05, true, true);
        });
        if (a == platform::DialogAnswer::Failed)
            return fail("can't open print dialog");
        if (a == platform::DialogAnswer::Cancelled)
            return fail("Cancel");
    }
    int w, h;
    if (!platform::getSessionPaper(w, h))
        return fail("can't get paper rect");
    paperWidth = uint16_t(w);
    paperHeight = uint16_t(h);
    currentX = currentY = nextX = nextY = 0;
    lineExtent = 0;
    pageCount = 0;
    openCount++;
    return true;
}

void LRMacPrintDisplay::placeCard(const LRRect &card)
{
    cardWidth = card.width;
    cardHeight = card.height;
    lineExtent = std::max<uint16_t>(lineExtent, rowsFirst ? card.height : card.width);
    currentX = nextX - card.x;
    currentY = nextY - card.y;
    double sw = card.width * scale, sh = card.height * scale;
    if (placement)
        return;
    double width = double(paperWidth) - marginLeft - marginRight;
    double height = double(paperHeight) - marginTop - marginBottom;
    // Rows first flows along x and starts new rows down y; columns first
    // is the same with the axes exchanged.
    double &along = rowsFirst ? currentX : currentY, &across = rowsFirst ? currentY : currentX;
    double &nextAlong = rowsFirst ? nextX : nextY, &nextAcross = rowsFirst ? nextY : nextX;
    double alongSize = rowsFirst ? sw : sh, acrossSize = rowsFirst ? sh : sw;
    double alongLimit = rowsFirst ? width : height, acrossLimit = rowsFirst ? height : width;
    uint16_t alongGutter = rowsFirst ? gutterH : gutterV, acrossGutter = rowsFirst ? gutterV : gutterH;
    if (int(along + alongSize) > alongLimit) {
        along = 0;
        across = across + lineExtent * scale + acrossGutter;
        if (int(across + acrossSize) > acrossLimit) {
            if (pageCount != 0)
                newPage();
            across = 0;
        }
        nextAcross = across;
    }
    nextAlong = along + alongSize + alongGutter;
    if (pageCount == 0)
        pageCount = 1;
}

void LRMacPrintDisplay::beginPrintCard(const LRRect &card)
{
    if (LRdisplay != nullptr)
        LRdisplay->resetDrawTarget();
    placeCard(card);
    double sw = card.width * scale, sh = card.height * scale;
    bool placed = placement;
    PageItem item;
    item.sourceRect = LRRect{std::max<int16_t>(card.x, 0), std::max<int16_t>(card.y, 0), card.width, card.height};
    uint16_t w = uint16_t(std::min(item.sourceRect.x + card.width, 32767));
    uint16_t h = uint16_t(std::min(item.sourceRect.y + card.height, 32767));
    // The card is drawn at the printer's resolution: each card pixel a
    // block of device pixels, as many as the page's scale asks for.
    item.scale = pictureScale(std::max<uint16_t>(w, 1), std::max<uint16_t>(h, 1), sw / std::max<int>(card.width, 1));
    item.picture = createPixmap(uint16_t(std::max<uint16_t>(w, 1) * item.scale),
                                uint16_t(std::max<uint16_t>(h, 1) * item.scale), 32);
    item.left = int16_t(int(currentX + (placed ? 0 : marginLeft)));
    item.top = int16_t(int(currentY + (placed ? 0 : marginTop)));
    item.right = int16_t(item.left + int(sw));
    item.bottom = int16_t(item.top + int(sh));
    items.push_back(item);
    if (item.picture != nullptr) {
        setDrawTarget(item.picture, 0);
        deviceScale = item.scale;
        // The picture starts white, as paper does.
        LRColor saved = foreground;
        LRMacDisplay::setForeground(white);
        setFillStyle(FS_SOLID, nullptr, 0, 0);
        fillRect(LRRect{0, 0, w, h});
        LRMacDisplay::setForeground(saved);
        setClip(item.sourceRect);
    }
}

void LRMacPrintDisplay::endPrintCard()
{
    resetDrawTarget();
    deviceScale = 1;
    // Each card goes into the document as it is done, so that a long job
    // keeps one picture at the printer's resolution at a time.
    if (openCount > 0 && platform::hasPrintSession())
        playPending();
}

int LRMacPrintDisplay::pictureScale(uint16_t width, uint16_t height, double pageScale) const
{
    // Device pixels per card pixel for the resolution, up to 300 dpi.
    double dpi = std::min(platform::sessionResolution(), kMaxPictureDpi) * std::max(pageScale, 0.01);
    int k = std::clamp(int(std::ceil(dpi / 72.0)), 1, kMaxPictureScale);
    // Within the largest surface and a bounded picture.
    while (k > 1 && (width * k > 32767 || height * k > 32767 ||
                     double(width) * height * k * k > double(kMaxPicturePixels)))
        k--;
    return k;
}

void LRMacPrintDisplay::setCardPlacement(const LRRect &card, const LRRect &destination)
{
    if (!placement)
        savedScale = scale;
    nextX = destination.x;
    nextY = destination.y;
    scale = card.width != 0 ? double(destination.width) / card.width : 1.0;
    placement = true;
}

void LRMacPrintDisplay::clearCardPlacement()
{
    if (!placement)
        return;
    placement = false;
    scale = savedScale;
}

void LRMacPrintDisplay::newPage()
{
    items.push_back(PageItem{});
    lineExtent = 0;
    pageCount++;
}

void LRMacPrintDisplay::swapPaperSize()
{
    std::swap(paperWidth, paperHeight);
}

bool LRMacPrintDisplay::startJob()
{
    std::string title;
    if (LRdefaultstack != nullptr)
        title = !LRdefaultstack->getTitle().empty() ? LRdefaultstack->getTitle() : LRdefaultstack->getName();
    std::string utf8Title;
    if (!nativeToUtf8(title, utf8Title))
        utf8Title = "print";
    if (platform::outputFile().empty())
        platform::setDefaultOutputFile(defaultPdfPath(title));
    job = new platform::PrintJob;
    if (!job->begin(utf8Title)) {
        jobError = "can't begin document";
        return false;
    }
    return true;
}

void LRMacPrintDisplay::playPending()
{
    if (jobError == nullptr && job == nullptr)
        startJob();
    for (; played < items.size(); played++) {
        PageItem &item = items[played];
        if (jobError != nullptr) {
            LRDisplay::destroyPixmap(item.picture);
            continue;
        }
        if (item.picture == nullptr) {
            if (!job->newPage())
                jobError = "can't begin page after break";
            continue;
        }
        platform::Rect dest{item.left, item.top, item.right, item.bottom};
        const LRRect &source = item.sourceRect;
        int k = item.scale;
        job->drawPicture(*item.picture->surface,
                         platform::Rect{source.x * k, source.y * k, (source.x + source.width) * k,
                                        (source.y + source.height) * k},
                         dest, !colors);
        if (cardBorders)
            job->frameRect(dest);
        // Played into the page, the picture goes at once.
        LRDisplay::destroyPixmap(item.picture);
    }
}

bool LRMacPrintDisplay::playItems()
{
    playPending();
    const char *error = jobError;
    if (error == nullptr && !job->end())
        error = "can't end document";
    delete job;
    job = nullptr;
    return error == nullptr || fail(error);
}

bool LRMacPrintDisplay::close(bool force)
{
    if (openCount == 0)
        return false;
    openCount--;
    if (openCount != 0 && !force)
        return true;
    openCount = 0;
    if (!platform::hasPrintSession()) {
        freeItems();
        return false;
    }
    bool ok = playItems();
    // Printed or not, the pictures are gone: a failed job leaves nothing
    // that a later one could play again.
    freeItems();
    platform::setDefaultOutputFile(std::string());
    return ok;
}

void LRMacPrintDisplay::getProperty(int which, LRExecContext &ctxt)
{
    char text[64];
    int n = 0;
    switch (which) {
    case P_PRINT_CARD_BORDERS:
    case P_PRINT_COLORS:
    case P_PRINT_ROTATED:
    case P_PRINT_ROWS_FIRST: {
        bool v = which == P_PRINT_CARD_BORDERS ? cardBorders
                 : which == P_PRINT_COLORS     ? colors
                 : which == P_PRINT_ROTATED    ? rotated
                                               : rowsFirst;
        n = snprintf(text, sizeof text, "%s", v ? "true" : "false");
        break;
    }
    case P_PRINT_COMMAND:
    case P_PRINT_FONT_TABLE:
        ctxt.clear();
        return;
    case P_PRINT_GUTTERS:
        n = snprintf(text, sizeof text, "%d,%d", gutterH, gutterV);
        break;
    case P_PRINT_MARGINS:
        n = snprintf(text, sizeof text, "%d,%d,%d,%d", marginLeft, marginTop, marginRight, marginBottom);
        break;
    case P_PRINT_PAPER_SIZE:
        n = rotated ? snprintf(text, sizeof text, "%d,%d", paperHeight, paperWidth)
                    : snprintf(text, sizeof text, "%d,%d", paperWidth, paperHeight);
        break;
    case P_PRINT_SCALE:
        ctxt.number = scale;
        ctxt.format = VF_NUMBER;
        ctxt.numberToText();
        return;
    case P_PRINT_TEXT_ALIGN:
    case P_PRINT_TEXT_FONT:
    case P_PRINT_TEXT_HEIGHT:
    case P_PRINT_TEXT_SIZE:
    case P_PRINT_TEXT_STYLE:
        formatTextAttribute(which - P_PRINT_TEXT_ALIGN + P_TEXT_ALIGN, ctxt, textAlign, textFont, textHeight,
                            textSize, textStyle);
        return;
    default:
        return;
    }
    ctxt.copyText(text, uint32_t(n));
}

bool LRMacPrintDisplay::setProperty(int which, LRStringRef value)
{
    bool ok = true;
    int32_t v[4] = {0, 0, 0, 0};
    switch (which) {
    case P_PRINT_CARD_BORDERS: ok = parseBool(value, cardBorders); break;
    case P_PRINT_COLORS: ok = parseBool(value, colors); break;
    case P_PRINT_ROWS_FIRST: ok = parseBool(value, rowsFirst); break;
    case P_PRINT_ROTATED: {
        bool r = rotated;
        ok = parseBool(value, r);
        if (ok && r != rotated) {
            rotated = r;
            swapPaperSize();
        }
        break;
    }
    case P_PRINT_COMMAND:
    case P_PRINT_FONT_TABLE:
        return true;
    case P_PRINT_GUTTERS:
        ok = parseNumbers(value, v, 2);
        if (ok) {
            gutterH = uint16_t(v[0]);
            gutterV = uint16_t(v[1]);
        }
        break;
    case P_PRINT_MARGINS:
        ok = parseNumbers(value, v, 4);
        if (ok) {
            marginLeft = uint16_t(v[0]);
            marginTop = uint16_t(v[1]);
            marginRight = uint16_t(v[2]);
            marginBottom = uint16_t(v[3]);
        }
        break;
    case P_PRINT_PAPER_SIZE:
        ok = parseNumbers(value, v, 2) && v[0] > 0 && v[1] > 0;
        if (ok) {
            paperWidth = uint16_t(rotated ? v[1] : v[0]);
            paperHeight = uint16_t(rotated ? v[0] : v[1]);
        }
        break;
    case P_PRINT_SCALE: {
        double d;
        ok = value.length > 0 && stringToReal(value, d, false) && d > 0 && std::isfinite(d);
        if (ok)
            scale = d;
        break;
    }
    case P_PRINT_TEXT_ALIGN:
    case P_PRINT_TEXT_FONT:
    case P_PRINT_TEXT_HEIGHT:
    case P_PRINT_TEXT_SIZE:
    case P_PRINT_TEXT_STYLE:
        ok = parseTextAttribute(which - P_PRINT_TEXT_ALIGN + P_TEXT_ALIGN, value, textAlign, textFont, textHeight,
                                textSize, textStyle);
        break;
    default:
        return false;
    }
    if (!ok)
        execFailure(E_PRINT_SETTING_BAD, 0, 0, value);
    return ok;
}
