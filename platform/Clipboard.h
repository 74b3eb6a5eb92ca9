// The system clipboard through Qt. The engine offers its data as one set
// of formats, built up across a clear and the puts that follow, and reads
// what another program offers. Text travels as UTF-8, pictures as PNG,
// file lists as URLs.
#pragma once

#include <map>
#include <string>

class QMimeData;

namespace platform {

enum class ClipFormat {
    Text,    // text/plain, UTF-8
    Html,    // text/html, UTF-8
    Png,     // image/png (any picture another program offers is read as PNG)
    Files,   // text/uri-list: local paths, one per line
    Styled,  // the engine's own styled text, bytes unchanged
    Rtf,     // text/rtf (or application/rtf), bytes unchanged
};

// The data of several formats offered together, one entry per format.
using ClipSet = std::map<ClipFormat, std::string>;

// False when no GUI application runs (no clipboard to reach).
bool clipboardAvailable();
// The Qt module's own form, which the above calls once the module is
// loaded (platform/QtModule.h).
namespace qt {
bool clipboardAvailable();
} // namespace qt
bool clipboardHas(ClipFormat format);
// The data offered in that format; empty when none. Text comes as UTF-8
// without a byte-order mark; UTF-16 text another program offers with a
// mark is read in the mark's order.
std::string clipboardGet(ClipFormat format);
// Starts a new set of formats, empty, on the clipboard.
void clipboardClear();
// Adds a format to the set and puts the whole set on the clipboard.
bool clipboardPut(ClipFormat format, const std::string &bytes);
// False once another program has put something on the clipboard since
// this process did (true without a clipboard).
bool clipboardOwned();

// The same questions of any offer: the clipboard's or a drag's.
bool mimeHas(const QMimeData *mime, ClipFormat format);
std::string mimeGet(const QMimeData *mime, ClipFormat format);
// A new offer of the formats (the caller or Qt owns it).
QMimeData *mimeOf(const ClipSet &formats);

// UTF-16 bytes, led or not by a byte-order mark, in host order without
// it: a mark of the other order swaps every unit.
std::string utf16InHostOrder(const std::string &bytes);

} // namespace platform
