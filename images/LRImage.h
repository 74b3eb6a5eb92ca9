// The image control: a bitmap on a card. Its picture is kept in a stored
// form (run-length blocks with a run-length mask, or the bytes of a GIF,
// JPEG, PNG or PICT file, or only a file name) and decoded into memory
// pixmaps while it is open or while a property needs the pixels. Pixels
// inside the image code are 0x00RRGGBB words; masks have a set bit for an
// opaque pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/LRControl.h"
#include "images/LRImageState.h"
#include "script/LRPropertyList.h"

struct LRDrawable;
using LRRegion = void *;
using LRCursor = void *;
struct LRDecodedImage;
struct LREncodeInput;
class LRExecContext;
struct LRImageBuffer;
struct LRStream;
namespace platform {
struct Port;
class Surface;
}

// Image bits of the object's flag word.
enum : uint32_t {
    IF_DEPTH = 0x7,               // the direct-colour depth / 8, written when compressed
    IF_DONT_DITHER = 0x4000,
    IF_TRUE_COLOR = 0x8000,       // run-length data of 32-bit pixels
    IF_FILE_REFERENCE = 0x10000,  // only the file name is stored
    IF_FORMAT = 0x460000,         // the stored format field
    IF_FORMAT_RLE = 0,
    IF_FORMAT_GIF = 0x20000,
    IF_FORMAT_JPEG = 0x40000,
    IF_FORMAT_PNG = 0x60000,
    IF_FORMAT_PICT = 0x400000,
    IF_WIDE_INDICES = 0x80000,
    IF_REPEAT_COUNT = 0x100000,   // the record holds the repeat count
    IF_PALINDROME = 0x200000,
    IF_STORED_SIZE = 0x800000,    // the record holds the stored width and height
    IF_ALWAYS_BUFFER = 0x1000000,
    IF_CONSTANT_MASK = 0x2000000,
    IF_ANGLE = 0x4000000,         // the record holds the angle
};

// Run-time states of images.
enum : uint32_t {
    IS_EDITED = 0x10000,          // the pixmaps were changed; the stored data is stale
    IS_PLACEHOLDER = 0x20000,     // drawn as a gray stipple in the background colour
    IS_ANIMATION_ARMED = 0x40000, // the next draw starts the frame timer
    IS_PAINTING = 0x80000,        // a paint tool's drag is running
    IS_POLYGON = 0x100000,        // a polygon is being drawn, vertex by vertex
    IS_RIGHT_START = 0x200000,    // the paint action started with button 3
    IS_SELECTION = 0x400000,      // the image holds the paint selection
    IS_LIFTED = 0x800000,         // the selection floats in pixmaps of its own
    IS_SELECTING = 0x1000000,     // the select tool drags out a new selection
    IS_MOVING_SELECTION = 0x2000000, // the select tool drags the selection
    IS_MAGNIFIED = 0x4000000,     // shown enlarged in the magnifier
    IS_DRAGGING_AREA = 0x8000000, // the magnified area is being dragged by its frame
};

class LRImage;

// The timer message that steps the frames of an animated picture, and
// marches the ants of a paint selection.
extern const char LRimageframemessage[];

// The ink number of blending.
constexpr uint8_t LR_INK_BLEND = 18;

// The engine's paintCompression setting: 4 gif, 5 jpeg, 6 rle, 7 png.
enum : uint16_t {
    PC_GIF = 4,
    PC_JPEG = 5,
    PC_RLE = 6,
    PC_PNG = 7,
};
extern uint16_t LRpaintcompression;

// Image buffers made from stored sizes hold at most this many pixels.
constexpr uint64_t LR_MAX_IMAGE_PIXELS = uint64_t(1) << 26;
// The pictures of one stack hold at most this many pixels together: those
// an imported HyperCard stack converts, and those an open stack holds
// decoded at once.
constexpr uint64_t LR_MAX_STACK_PICTURE_PIXELS = uint64_t(16) * LR_MAX_IMAGE_PIXELS;

// One frame of a multi-frame picture.
struct LRImageFrame {
    LRImageBuffer *mask = nullptr;
    LRDrawable *maskPixmap = nullptr;
    LRDrawable *imagePixmap = nullptr;
    uint16_t delay = 0; // hundredths of a second
};

class LRImage : public LRControl {
public:
    LRImage();
    LRImage(const LRImage &other);
    ~LRImage() override;
    LRImage &operator=(const LRImage &) = delete;

    // Its kind: the copy (LRImage.cpp), the properties
    // (LRImageProperties.cpp), the drawing (LRImageDraw.cpp) and the tag-14
    // record in stack files (LRImageRecord.cpp).
    LR_CONTROL_KIND(CT_IMAGE, "image")
    // Its events: opening and closing (LRImage.cpp), timers
    // (LRImageDraw.cpp), the browse,
    // pointer and paint tools on the image (LRImageMouse.cpp); the focus
    // and keys are the control's (LRImageEvents.cpp).
    LR_OBJECT_EVENTS
    void setRect(const LRRect &newRect) override;
    bool intersectsRect(const LRRect &area) override;
    // A paint record swaps the pixels with those before the paint action
    // (so undoing again redoes); others go to the control.
    void undo(LRUndoRecord *record) override;
    void freeUndo(LRUndoRecord *record) override;

    // LRImage.cpp
    // Objects and text runs showing the image: told when its picture
    // changes and when it goes away.
    void addUser(LRListNode *user) { users.push_back(user); }
    void removeUser(LRListNode *user);
    // After the stored picture was replaced: closes and reopens an open
    // image so that it decodes again.
    void reopen(bool clearFormat);
    void setCurrentFrame(int32_t frame);

    // LRImageData.cpp: the stored form.
    void compressData(LRImageBuffer *pixels);
    void storeRunLength(LRImageBuffer *pixels);
    void flushEdits();
    // One 1-bit plane of the stored size per palette entry.
    std::vector<LRImageBuffer *> splitColorPlanes(const LRImageBuffer *indices);

    // The palette as the colors property: one line per entry, its name or
    // its 8-bit components; replaced whole or one entry at a time.
    bool hasPalette() const
    {
        return !getFlag(IF_TRUE_COLOR) && (flags & IF_FORMAT) == IF_FORMAT_RLE && !colors.empty();
    }
    std::string paletteLines() const;
    LRExecStatus setPalette(LRStringRef value);
    LRExecStatus setPaletteEntry(size_t index, LRStringRef value);
    void paletteChanged();

    // LRImageColors.cpp: the palette from the pixels. A picture of more
    // than 256 colours becomes true colour and answers its pixels; one of
    // fewer answers, with makeIndices, an 8-bit buffer of palette indices
    // (none without).
    LRImageBuffer *buildColorTable(LRImageBuffer *pixels, bool makeIndices);
    LRImageBuffer *readPixels(bool makeIndices);
    // The first seven colour slots (fewer for a smaller palette) answer the
    // palette's first entries.
    void markPaletteSlots();

    // LRImageDecode.cpp: stored data to pixmaps.
    // Decodes the stored picture unless the decoded pictures of the stack
    // leave no room for it: then the image stays undecoded (nothing is
    // drawn) and wasDecodeRefused() says so.
    void openPixmaps();
    void closePixmaps();
    // Decodes into the image, or into the outputs when given.
    void decompressData(LRDrawable **maskOut, LRDrawable **imageOut, LRImageBuffer **maskBufferOut);
    void makePixmaps();
    // Plays the stored PICT picture into the pixmap, scaled to its size.
    void playPictureInto(LRDrawable *pixmap);
    LRImageBuffer *toDisplayDepth(uint16_t depth, LRImageBuffer *pixels);
    // The stored format of a picture by its first bytes: GIF, PNG or JPEG,
    // else run-length (0).
    static uint32_t formatOfData(const uint8_t *bytes, size_t length);
    // A version 2 PICT picture, after a 512-byte header of a file when it
    // begins with 8 zero bytes: the bytes move to the picture's start and
    // the size is its frame's; false for anything else or an empty frame.
    static bool findPicture(const uint8_t *&bytes, size_t &length, uint16_t &width, uint16_t &height);
    // A pixmap of the buffer's depth holding its pixels.
    static LRDrawable *pixmapFromBuffer(LRImageBuffer *buffer);

    // LRImageFiles.cpp: pictures kept as files, and importing files.
    // Reads a picture file's bytes into the image: GIF, PNG and JPEG files
    // are kept as they are, BMP and PBM/PGM/PPM files decoded and stored;
    // 0, or 2 when the bytes are no picture the engine reads (the image is
    // left as it was) or its pixels find no memory (the image is left
    // without a picture, and wasDecodeRefused() says so). With release,
    // the string holding the bytes, it is emptied as soon as a decoded
    // format's pixels are decoded.
    int importFile(const std::string &name, const uint8_t *bytes, size_t length, std::string *release = nullptr);
    // Imports the file the image's fileName names, or the URL it names
    // when there is no such file; 0 or 2.
    bool readReferencedBytes(std::vector<uint8_t> &bytes);
    int loadReferencedFile();

    // LRImageExport.cpp: the picture written out. Format 4 GIF, 5 JPEG,
    // 7 PNG, anything else PPM; with a mask stream its PBM mask too. With a
    // file the bytes go to it, else they become the value's text. 0, or 2
    // when the image has no picture or writing failed.
    int exportImage(LRStream *file, LRStream *mask, LRExecContext &value, uint16_t format);
    // "P6" with the size, then red, green and blue bytes row by row.
    static void exportPPM(const LREncodeInput &in, std::vector<uint8_t> &out);
    // "P4" with the size, then the rows of bits, set where the pixel is
    // opaque (alpha not 0), every bit set without alpha.
    static void exportPBMMask(const LREncodeInput &in, std::vector<uint8_t> &out);
    // The picture's pixels and alpha (from its mask or alpha data), as a
    // decoded picture of one frame; false without a picture.
    bool decodedPixels(LRDecodedImage &out);
    // A mask from a second picture file: its dark pixels are opaque, the
    // others transparent; the picture is stored again with it. 0, or 2
    // when either picture cannot be read.
    int importMask(const std::string &name, const uint8_t *bytes, size_t length);
    // A picture of the screen or of a window into the image: the rectangle
    // (a whole window for an empty one with a window id); false when
    // nothing could be taken.
    bool grabScreenRect(LRRect area, uint32_t windowId);

    // LRImageWhole.cpp: the crop command.
    // Cropped or extended to the area (sides below 2 become 1).
    void cropWhole(const LRRect &area);

    // LRImageDraw.cpp: drawing and blending.
    // Draws the part of the image inside the dirty rectangle with its ink,
    // then its selection handles, focus border and border.
    // Draws width x height pixels from (sx, sy) of the picture at (dx, dy),
    // decoding it first when it is not decoded yet.
    void drawWithInk(LRDisplay *display, int16_t sx, int16_t sy, uint16_t width, uint16_t height,
                     int16_t dx, int16_t dy, LRDrawable *target);
    // The software blend: the target's pixels read, blended with the
    // picture's at the level (each pixel's alpha weighing it) inside the
    // mask, and written back; clipped to the target's clip and size and to
    // the picture.
    void blendInto(LRDisplay *display, int16_t sx, int16_t sy, uint16_t width, uint16_t height,
                   int16_t dx, int16_t dy, LRDrawable *target, uint8_t level);
    // The whole picture centred on a point, without border, selection or
    // messages: button icons and pictures inside text.
    void drawCentered(LRDisplay *display, int16_t cx, int16_t cy, LRDrawable *target);
    // The image and mask pixmaps copied, centred in the rectangle, into two
    // pixmaps; a missing one is skipped.
    void drawIntoPorts(LRDrawable *imagePort, LRDrawable *maskPort, const LRRect &area);
    // The mask as a display region; none without a mask.
    LRRegion maskToRegion();

    // LRPatternCache.cpp: a pixmap of the screen depth and the rectangle's
    // size holding the picture (decoded for the purpose when closed), and
    // the palette's colours allocated on the display; no pixmap for an
    // empty rectangle.
    void makePatternPixmap(LRDrawable *&pixmap, std::vector<LRColor> &palette);
    // The picture was replaced: patterns made from it follow.
    void pictureChanged();

    // LRImagePaint.cpp: the paint tools. The mouse point is the control's
    // last mouse point (card coordinates).
    void paintMouseDown();
    void paintMouseMove();
    void paintMouseUp();
    // Adds a vertex to the polygon in progress at the mouse point; with
    // close, or a click on the first vertex, finishes it.
    void addPolygonVertex(bool close);

    // LRImageSelection.cpp: the paint selection. Lifting copies the
    // selected pixels and mask into pixmaps of their own (with clear
    // behind, the area becomes white and transparent); dropping stamps them
    // back through their mask; ending drops a lifted selection and forgets
    // it. Clearing makes the selected area white and transparent (in the
    // lifted pixmaps when lifted).
    void liftSelection(bool clearBehind);
    void dropSelection();
    void endSelection();
    void clearSelectionArea();
    // The lifted pixels and the marquee over the drawn image.
    void drawFloatingSelection(LRDisplay *display);
    void drawMarquee(LRDisplay *display);
    // LRImageSelectionTransforms.cpp: the flip and rotate commands on the
    // selection (lifted pixels, or the selected part of the image).
    void flipSelection(bool horizontal);
    void rotateSelection(int32_t degrees);

    // LRImageClipboard.cpp: the selection (or the whole picture) onto the
    // clipboard as a picture; cut copies and clears; delete clears.
    void copySelection();
    void cutSelection();
    void deleteSelection();
    // The whole picture becomes the selection under the select tool, with
    // an undo record of the pixels as they are.
    void selectAll();
    // The picture floats as the selection in the centre of the image (cut
    // to the image's size when larger).
    void pasteImage(const LRDecodedImage &picture);
    // The image shows a PICT picture of the frame's size.
    void setPICT(const LRRect &frame, const uint8_t *data, uint32_t size);
    // The image's stored picture becomes a copy of the GIF data.
    void setGIFData(const uint8_t *data, uint32_t size);

    // LRToolShapes.cpp: the image's mask becomes the tip of the brush,
    // eraser or spray (by property number), with the image's hot spot, and
    // the picture the tool's cursor.
    void setToolShape(int which);
    // At start-up: the tips from the images 108 (brush), 102 (eraser) and
    // 134 (spray) of the open stacks, the built-in tips for those missing.
    static void setDefaultToolShapes();

    // LRImageCursor.cpp: a colour cursor of the picture with the hot spot
    // (none without a picture); installing it frees the cursor installed
    // before (LRimagecursor). False when no cursor could be made.
    LRCursor makeCursor();
    bool installCursor();

    // LRImageMagnify.cpp: the enlarged view in the "Magnify" palette.
    // Opens it centred on the image point (image coordinates); without a
    // "Magnify" stack among the open stacks one is made.
    void openMagnifier(int16_t x, int16_t y);
    // Closes the view, and with the flag the palette as well.
    void closeMagnifier(bool closePalette);
    // The striped frame around the magnified area.
    void drawMagnifiedFrame(LRDisplay *display);
    // The part of the view showing the changed area (card coordinates) is
    // drawn again.
    void updateMagnified(const LRRect &area);
    // Draws the view's area (view coordinates) into the display's target
    // with the view's top left at (originX, originY).
    void drawMagnified(LRDisplay *display, const LRRect &area, int16_t originX, int16_t originY);
    // The mouse in the view (view coordinates); whether it was handled.
    bool magnifiedMouseMove(int16_t x, int16_t y);
    bool magnifiedMouseDown(int16_t x, int16_t y, uint16_t button);
    bool magnifiedMouseUp(uint16_t button);
    bool magnifiedDoubleDown(uint16_t button);
    bool magnifiedDoubleUp(uint16_t button);
    // A press within 8 pixels outside the magnified area starts dragging
    // the area (true); moves shift it inside the visible part of the
    // image, the release ends the drag.
    bool startAreaDrag();
    void moveArea();
    void endAreaDrag();
    // The frame timer: steps the stripes, or closes the view when the tool
    // is no longer one of the image or paint tools.
    void stepMagnifiedFrame();

    // LRImageCanvas.cpp: size, rotation and scale.
    void getDisplayedPart(LRRect &part, int16_t &sourceX, int16_t &sourceY) const;
    void crop(const LRRect *area);
    void applyAngle(uint16_t previousAngle);
    void rescale();
    void freePixmaps();
    void freeAlpha();

    // LRImageSupplied.cpp: pixmaps lent by a script (imagePixmapId,
    // maskPixmapId). The image draws them and never frees them.
    LRExecStatus setSuppliedPixmap(int which, LRStringRef value);
    // The display destroys a numbered pixmap: every image drawing it lets go
    // (and decodes its own picture when next drawn).
    static void pixmapGone(LRDrawable *pixmap);
    // The image lets go of both supplied pixmaps without touching them.
    void forgetSupplied();
    // Before the image changes its pixmaps itself: supplied ones are
    // replaced by copies of their own, which become the picture.
    void ownSupplied();
    bool hasSuppliedImage() const { return suppliedImage != nullptr; }
    // The pixels the decoded picture holds (every frame, and the unscaled
    // picture of a rescaled one).
    uint64_t heldPixels() const;
    // Whether the decoded picture may go back to its stored form: the image
    // is on no open card and holds no edits, selection or magnified view.
    bool mayDropPicture() const;
    void freeDecodedData(bool frames);

    // Read access for drawing, export and tests.
    const std::vector<std::vector<uint8_t>> &getStoredBlocks() const { return blocks; }
    const std::vector<uint8_t> &getStoredMask() const { return storedMask; }
    uint16_t getStoredWidth() const { return storedWidth; }
    uint16_t getStoredHeight() const { return storedHeight; }
    uint16_t getAngle() const { return angle; }
    uint16_t getBlendLevel() const { return blendLevel; }
    bool wasDecodeRefused() const { return decodeRefused; }
    LRDrawable *getImagePixmap() const { return imagePixmap; }
    LRDrawable *getMaskPixmap() const { return maskPixmap; }
    const LRImageBuffer *getMaskBuffer() const { return maskBuffer; }
    const LRImageBuffer *getAlphaBuffer() const { return alphaBuffer; }
    int16_t getHotX() const { return xhot; }
    int16_t getHotY() const { return yhot; }

private:
    template <class> friend struct LRPropertyCode;
    // LRImageProperties.cpp
    LRExecStatus getPixelData(int which, LRExecContext &ctxt);
    LRExecStatus setImageData(LRStringRef value);
    LRExecStatus setMaskOrAlphaData(int which, LRStringRef value);
    LRExecStatus setText(LRStringRef value);
    LRExecStatus setFileName(LRStringRef value);
    LRExecStatus setAngle(LRStringRef value);
    LRExecStatus setHotSpot(int which, LRStringRef value);
    // Decodes a closed image for a property (a picture refused for want of
    // room makes the result "out of memory"); answers whether it must be
    // freed again afterwards.
    bool decodeForProperty();
    void afterProperty(bool wasClosed);
    // Whether the picture shown cannot be had, its decoding refused for
    // want of room or its rectangle holding more than a picture may (its
    // pixels are then not scaled to it); the result then says "out of
    // memory".
    bool pictureOutOfMemory();
    void dropStoredPicture();
    uint16_t clampHot(int32_t value, uint16_t limit) const;

    // LRImageDraw.cpp: the software blend's rows into 32-bit pixels (w x h
    // of them, rows of the given strides, from the picture's pixel fromX,
    // fromY to the target's x0, y0) and into shallower buffers of the
    // part's size; the region's port, when given, clips each pixel.
    void blendRows32(const uint8_t *from, size_t fromStride, uint8_t *to, size_t toStride, int w, int h,
                     int fromX, int fromY, int x0, int y0, uint8_t level, const platform::Port *region) const;
    void blendRowsShallow(LRDisplay *display, const LRImageBuffer *from, LRImageBuffer *to, int fromX,
                          int fromY, int x0, int y0, uint8_t level, const platform::Port *region) const;
    // The blend into a target drawn at k device pixels per card pixel:
    // the w x h card pixels at x0, y0 under the picture's part at fromX,
    // fromY.
    void blendIntoScaled(const platform::Surface &source, int fromX, int fromY, int w, int h, int x0, int y0,
                         platform::Surface &onto, int k, uint8_t level) const;

    // LRImagePaint.cpp
    bool beginPainting();
    // LRImageSelection.cpp: the select tool.
    void selectMouseDown();
    void selectMouseMove();
    void selectMouseUp();
    // The marching ants step on; the selection's outline is redrawn.
    void marqueeTick();
    // A new canvas of the size with the picture at its top left, the
    // rectangle's centre kept.
    void growCanvas(uint16_t width, uint16_t height);
    // LRImageClipboard.cpp: the image takes the selection under the select
    // tool (the tool before remembered), with paintable pixmaps.
    bool takeSelection();
    bool putOnClipboard();
    void detachFrames();
    void refreshMaskBuffer();
    void redrawImageArea(const LRRect &area);

    // LRImageSupplied.cpp: a supplied pixmap is forgotten; any other is
    // destroyed.
    void releaseSupplied(LRDrawable *&pixmap);
    void dropPixmap(LRDrawable *&pixmap);

    // LRImageDecode.cpp
    LRImageBuffer *decodeRunLength(uint16_t depth);
    void decodeMask(LRDrawable **maskOut, LRImageBuffer **maskBufferOut);

    // LRImageFiles.cpp
    // Decodes stored GIF, PNG or JPEG data into the image's pixmaps (every
    // frame), or its first frame into the outputs when any is given.
    bool decodeStoredPicture(uint16_t depth, LRDrawable **maskOut, LRDrawable **imageOut,
                             LRImageBuffer **maskBufferOut);
    // The stored picture's frames as pixmaps (only the first for outputs),
    // with its size and palette.
    bool decodeFrames(uint32_t format, uint16_t depth, bool outputs, std::vector<LRImageFrame> &made);
    // The frames of a decoded picture at the depth (the first only with
    // outputs); takes its colours, stored size and, for a PNG, its partial
    // alpha. Each frame's decoded pixels are freed as it is made; a first
    // frame without pixels was decoded straight into firstPixmap.
    void framesFromPicture(uint32_t format, uint16_t depth, bool outputs, LRDecodedImage &picture,
                           std::vector<LRImageFrame> &made, LRDrawable *firstPixmap = nullptr);
    // The frames made become the image's pixmaps and animation.
    void installFrames(std::vector<LRImageFrame> &made);
    // Stores the pixels as GIF, JPEG or PNG by paintCompression (PNG for an
    // image with alpha data); false when they stay for run-length coding.
    bool encodeStoredPicture(LRImageBuffer *pixels);
    bool storeDecodedPixels(LRDecodedImage &picture);
    // The same for 32-bit pixels already in a buffer, which it takes, and
    // their alpha bytes (empty when opaque).
    bool storeDecodedBuffer(LRImageBuffer *pixels, const std::vector<uint8_t> &alpha);
    // A decoded picture that found no memory to be stored: the import
    // fails with decodeRefused set.
    int noMemoryToStore();
    // Whether an image being imported is about to be shown as it is (so
    // that it keeps what its import decoded rather than decode it again).
    bool shownAsImported() const;
    int importFileBytes(const std::string &name, const uint8_t *bytes, size_t length, std::string *release);
    // The pixels (true colour, or palette indices) as 0x00RRGGBB values
    // with an alpha byte each from the mask or alpha data (none when the
    // image has neither), and the encoder's input over them.
    void pixelsForEncoding(const LRImageBuffer *pixels, bool trueColor, std::vector<uint32_t> &values,
                           std::vector<uint8_t> &alpha, LREncodeInput &in) const;
    // An alpha byte per pixel of a width x height picture from the mask or
    // alpha data; none when the image has neither.
    void alphaForEncoding(uint16_t width, uint16_t height, std::vector<uint8_t> &alpha) const;

    std::vector<std::vector<uint8_t>> blocks; // one, or one per colour plane
    std::vector<uint8_t> storedMask;
    LRImageBuffer *maskBuffer = nullptr;
    LRImageBuffer *alphaBuffer = nullptr;
    LRDrawable *maskPixmap = nullptr;
    LRDrawable *imagePixmap = nullptr;
    LRDrawable *unscaledMask = nullptr;
    LRDrawable *unscaledImage = nullptr;
    LRImageBuffer *unscaledAlpha = nullptr;
    // Pixmaps lent by a script, and the stored size the image's own
    // picture had before.
    LRDrawable *suppliedImage = nullptr;
    LRDrawable *suppliedMask = nullptr;
    uint16_t ownWidth = 0;
    uint16_t ownHeight = 0;
    std::vector<LRImageFrame> frames;
    int16_t xhot = 1;
    int16_t yhot = 1;
    uint16_t angle = 0;
    uint16_t blendLevel = 50;
    uint8_t resizeQuality = 0;
    uint16_t storedWidth = 0;
    uint16_t storedHeight = 0;
    int16_t currentFrame = 0;
    int16_t repeatCount = -1;
    int16_t repeatsLeft = 0;
    bool palindromeBackwards = false;
    std::vector<LRListNode *> users;
    std::string fileName;
    bool decodeRefused = false; // the last decoding or import found no room (the data being no fault)
};

// Frees a memory pixmap once the display that made it is gone.
void freePixmapWithoutDisplay(LRDrawable *&pixmap);

// A new pixmap holding the same pixels; null for none.
LRDrawable *copyOfPixmap(LRDrawable *from);

// Copies a part of one pixmap into another of the same depth.
void copyPixmapPart(LRDrawable *from, LRDrawable *to, int16_t sx, int16_t sy, int16_t dx, int16_t dy,
                    uint16_t width, uint16_t height);

// The origin of a side that changes size about its centre: halves round
// so that a change and its reverse come back to the same place.
int16_t centredOrigin(int16_t origin, uint16_t oldSize, uint16_t newSize);

// Turns a buffer by an angle in degrees: quarter turns move pixels exactly,
// the rest is three shears; the canvas grows to hold the turned picture.
// Null when a buffer cannot be made.
LRImageBuffer *rotateBitmap(const LRImageBuffer *source, int32_t angle, uint32_t fill);

// The paint state lets go of an image that is going away.
void forgetPaintImage(const LRImage *image);

// Whether the tool paints into images.
bool isPaintTool(int tool);

// The editing commands and keys on the paint selection: false when they
// have nothing to act on (no selection; for paste, no picture on the
// clipboard or no image being painted).
enum LRPaintEdit { PE_COPY, PE_CUT, PE_DELETE, PE_PASTE };
bool editPaintSelection(LRPaintEdit action);
// The same for the messages of the editing keys ("copyKey", "cutKey",
// "pasteKey", "deleteKey", "backspaceKey").
bool paintSelectionKey(LRStringRef message);

// The undo list holds one paint record for the image, with copies of its
// pixels and mask as they are now.
void rememberForUndo(LRImage *image);

// The rectangle a drag from the start to the end point spans: a square of
// the smaller side with the shift key, centred on the start with centered.
void dragRectangle(LRRect &bounds, int sx, int sy, int ex, int ey);

// A copy of the buffer mirrored left to right (horizontal) or top to
// bottom; null when it cannot be made.
LRImageBuffer *flipBitmap(const LRImageBuffer *source, bool horizontal);

// Marks in the cleared 1-bit fill mask (of the source's size) every pixel
// of the 4-connected region around (x, y) whose value is the seed's;
// nothing when that pixel has another value or lies outside. The queue of
// spans grows as the region needs, so any region is filled completely.
// The number of pixels marked.
uint64_t floodFillMask(const LRImageBuffer *source, uint32_t seed, LRImageBuffer *fill, int x, int y);
