// The system's standard dialogs: choosing a file to open, a folder, a file
// name to save under, a colour, the recording settings and the page setup.
// Each is opened without a loop of its own: while it is up, the caller's
// step runs (the engine's event wait, which lets Qt deliver the dialog's
// events), so timers and other windows go on. Nothing is made without a widget application.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QDialog;

namespace platform {

class Window;

enum class DialogAnswer : uint8_t {
    Chosen,
    Cancelled,
    Failed, // no dialog could be shown (no widget application)
};

// One turn of the caller's event wait while a dialog is up.
using DialogStep = std::function<void()>;

struct FileDialogRequest {
    std::string prompt;             // UTF-8; empty: the dialog's own title
    std::string folder;             // where it starts; empty: the current folder
    std::string defaultName;        // save dialogs: the name preset
    std::vector<std::string> types; // open dialogs: name patterns ("*.txt"); empty: any file
    Window *parent = nullptr;       // a sheet on this window, else application-modal
};

// Whether dialogs can be shown: a widget application on a window system
// (or the offscreen plugin) exists.
bool dialogsAvailable();
// The Qt module's own form, which the above calls once the module is
// loaded (platform/QtModule.h).
namespace qt {
bool dialogsAvailable();
} // namespace qt

// The chosen path (UTF-8) in path.
DialogAnswer runOpenDialog(const FileDialogRequest &request, std::string &path, const DialogStep &step);
DialogAnswer runFolderDialog(const FileDialogRequest &request, std::string &path, const DialogStep &step);
DialogAnswer runSaveDialog(const FileDialogRequest &request, std::string &path, const DialogStep &step);

// The colour picker, starting from the 8-bit components in rgb, which
// hold the choice after Chosen.
DialogAnswer runColorDialog(const std::string &prompt, uint8_t rgb[3], const DialogStep &step);

// The recording settings: the rate in hertz, the bits of a sample, the
// channels and the compressor's four-character code.
struct SoundSettings {
    uint32_t rate = 22050;
    uint16_t sampleBits = 8;
    uint16_t channels = 1;
    std::string compression = "raw ";
};

// A compressor the settings dialog offers: its name and its code.
struct SoundCompressorChoice {
    std::string name, code;
};

// The sound settings dialog, preset from settings, which hold the choice
// after Chosen.
DialogAnswer runSoundSettingsDialog(SoundSettings &settings, const std::vector<SoundCompressorChoice> &compressors,
                                    const DialogStep &step);

// The page-setup dialog over the printer the printing display keeps.
DialogAnswer runPageSetupDialog(const DialogStep &step);

// The print dialog over the same printer, where the user may choose the
// file to print to.
DialogAnswer runPrintDialog(bool sheet, Window *parent, const DialogStep &step);

// Shows a dialog that way until it is closed; true when it was accepted.
bool runDialogUntilClosed(QDialog *dialog, bool sheet, const DialogStep &step);

// The dialog that is up now (a QWidget), for tests that drive it; null
// when none is.
void *currentDialog();

} // namespace platform
