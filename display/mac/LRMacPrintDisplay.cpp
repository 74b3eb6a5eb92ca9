/*
 * Prints cards by drawing each one into an off-screen picture and playing that picture into a
 * print job. open() checks the session and paper, and beginPrintCard() then finds the card's place
 * and turns drawing into a new picture until endPrintCard() turns it back. Cards and page breaks
 * share one list, so their order there is their order in the document. That list, the index of the
 * next item to play, the job and its first error are the state that playPending(), playItems() and
 * freeItems() share. The last close() ends the document and frees everything.
 */
#include "display/mac/LRMacPrintDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/LRCharsetConverter.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "display/LRPrintEvents.h"
#include "display/mac/LRMacDialogs.h"
#include "platform/Dialogs.h"
#include "platform/GuiApp.h"
#include "platform/PrinterSession.h"
#include "platform/Raster.h"
#include "script/LRVariable.h"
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
    // The three channels add up to at most 196605, and the limit is just under half of that. Three
    // times 32767 is 98301 and gives black; three times 32768 is 98304 and gives white.
    uint32_t sum = uint32_t(c.red) + c.green + c.blue;
    uint16_t v = sum <= kBlackLimit ? 0 : 0xFFFF;
    LRColor out = c;
    out.red = out.green = out.blue = v;
    out.pixel = v != 0 ? 0xFFFFFF : 0;
    return out;
}

LRMacDisplay *screenDisplay()
{
    // Null when there is no display or it is of another class, so callers test the result.
    return dynamic_cast<LRMacDisplay *>(LRdisplay);
}

// The document's file: the job name (no folders, no leading dots) with
// ".pdf", in the current folder.
std::string defaultPdfPath(const std::string &jobName)
{
    std::string name;
    // Slashes are replaced before the dots are stripped: "../a" becomes ".._a" and then "_a". A
    // name of dots alone ends up empty and falls back to "print".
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
    // An unfinished job is deleted by freeItems() without a call to its end().
    openCount = 0;
    freeItems();
}

void LRMacPrintDisplay::resetSettings()
{
    // Settings and flow position go back to their defaults, but recorded items, a running job and
    // the open count are left alone. The default paper and margins leave 468 by 648 units for the
    // flow.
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
    // Every failure gives up the print session, so a later close() finds none. The constant false
    // lets callers fail and return in one statement.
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
    // The index must go back to 0 together with the list it points into. Clearing the error below
    // is what lets playPending() begin a new job.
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
    // If this object is itself the current display, the call would come straight back here without
    // end, so the base class measures instead.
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
    // Joining an open job only counts; settings, paper and flow position stay as the first open
    // left them.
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
        platform::Window *parent =
            platformWindowOf(LRprintevents != nullptr ? LRprintevents->printDialogWindow() : nullptr);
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
    // The paper is read back because the session, after the dialog, may hold another size than the
    // one asked for. The flow layout works with this answer.
    if (!platform::getSessionPaper(w, h))
        return fail("can't get paper rect");
    paperWidth = uint16_t(w);
    paperHeight = uint16_t(h);
    currentX = currentY = nextX = nextY = 0;
    lineExtent = 0;
    pageCount = 0;
    // Counted only after every check has passed, so a failed first open leaves the count at 0 and
    // needs no close().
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
    // These are references, so the code below moves the members themselves, whichever way the flow
    // runs.
    double &nextAlong = rowsFirst ? nextX : nextY, &nextAcross = rowsFirst ? nextY : nextX;
    double alongSize = rowsFirst ? sw : sh, acrossSize = rowsFirst ? sh : sw;
    double alongLimit = rowsFirst ? width : height, acrossLimit = rowsFirst ? height : width;
    uint16_t alongGutter = rowsFirst ? gutterH : gutterV, acrossGutter = rowsFirst ? gutterV : gutterH;
    // With 468 units of width, cards 200 wide and a gutter of 36, the first two start at 0 and
    // 236. The third would run from 472 to 672, so it starts a new row.
    if (int(along + alongSize) > alongLimit) {
        along = 0;
        across = across + lineExtent * scale + acrossGutter;
        if (int(across + acrossSize) > acrossLimit) {
            // The count is still 0 before the first card of the flow, so a first card too large
            // for the page doesn't put an empty page before itself.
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
    // This must come before the card's own item is added: a page break that the flow needs is
    // appended here and has to precede the card in the list.
    placeCard(card);
    double sw = card.width * scale, sh = card.height * scale;
    bool placed = placement;
    PageItem item;
    item.sourceRect = LRRect{std::max<int16_t>(card.x, 0), std::max<int16_t>(card.y, 0), card.width, card.height};
    // The picture reaches from 0,0 to the card's far edge, because the card is drawn at its own
    // coordinates. A card at x 10 that is 500 wide needs 510 pixels of width.
    uint16_t w = uint16_t(std::min(item.sourceRect.x + card.width, 32767));
    uint16_t h = uint16_t(std::min(item.sourceRect.y + card.height, 32767));
    // The card is drawn at the printer's resolution: each card pixel a
    // block of device pixels, as many as the page's scale asks for.
    item.scale = pictureScale(std::max<uint16_t>(w, 1), std::max<uint16_t>(h, 1), sw / std::max<int>(card.width, 1));
    item.picture = createPixmap(uint16_t(std::max<uint16_t>(w, 1) * item.scale),
                                uint16_t(std::max<uint16_t>(h, 1) * item.scale), 32);
    // A placed card is measured from the paper's edge, a flowing one from inside the margins.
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
        // The base class is called directly so that the saved colour returns exactly as it was,
        // without passing the black-and-white rule again.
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
    // At 300 dpi and page scale 1, 300 / 72 is 4.17 and rounds up to 5; at page scale 0.5 it is
    // 2.08 and gives 3.
    int k = std::clamp(int(std::ceil(dpi / 72.0)), 1, kMaxPictureScale);
    // Within the largest surface and a bounded picture.
    while (k > 1 && (width * k > 32767 || height * k > 32767 ||
                     double(width) * height * k * k > double(kMaxPicturePixels)))
        k--;
    // A card of 2000 by 2000 at 5 would take 100 million pixels, so it drops to 4 and takes 64
    // million. The result is never below 1, even if the limits are still exceeded there.
    return k;
}

void LRMacPrintDisplay::setCardPlacement(const LRRect &card, const LRRect &destination)
{
    // Only the first of several placements in a row saves the scale; a second would otherwise save
    // the first one's scale as the flow's.
    if (!placement)
        savedScale = scale;
    nextX = destination.x;
    nextY = destination.y;
    // Width alone sets the scale: a card 200 wide going to a destination 100 wide gets 0.5. A card
    // of no width gets 1.0 instead of a division by zero.
    scale = card.width != 0 ? double(destination.width) / card.width : 1.0;
    placement = true;
}

void LRMacPrintDisplay::clearCardPlacement()
{
    // Without a placement the saved scale may be old, and restoring it would overwrite the current
    // one.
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

bool LRMacPrintDisplay::startJob()
{
    std::string title = LRprintevents != nullptr ? LRprintevents->printJobTitle() : std::string();
    std::string utf8Title;
    if (!nativeToUtf8(title, utf8Title))
        utf8Title = "print";
    // A file chosen earlier is kept; the name made from the title only fills the gap.
    if (platform::outputFile().empty())
        platform::setDefaultOutputFile(defaultPdfPath(title));
    job = new platform::PrintJob;
    if (!job->begin(utf8Title)) {
        // The job object stays allocated after this failure; playItems() or freeItems() deletes
        // it.
        jobError = "can't begin document";
        return false;
    }
    return true;
}

void LRMacPrintDisplay::playPending()
{
    // Once an error is recorded no new job is tried until freeItems() clears it.
    if (jobError == nullptr && job == nullptr)
        startJob();
    for (; played < items.size(); played++) {
        PageItem &item = items[played];
        // After a failure the remaining items are still walked, so that their pictures are freed
        // and the index keeps up with the list.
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
        // The source is in card pixels and the picture in device pixels: at scale 5, card columns
        // 10 to 510 are picture columns 50 to 2550.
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
    // With no error recorded, playPending() has made sure that a job exists, so the call is valid
    // even when no card was recorded.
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
    // A forced close drops all the nested opens at once and prints now.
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
    // Cleared so that the next job gets a file name from its own title.
    platform::setDefaultOutputFile(std::string());
    return ok;
}
