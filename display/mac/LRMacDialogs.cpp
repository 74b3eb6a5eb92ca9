/*
 * Runs the platform's dialogs for files, folders, colours, recording settings and page setup, and
 * turns their answers into the engine's value and LRresult. Each call first passes prepare, which
 * refuses when no dialog can be shown and handles pending updates. Text goes to the platform as
 * UTF-8, and a chosen path comes back in the native encoding. The platform gets dialogStep to call
 * while a dialog is up, so the display keeps handling its events. The three file dialogs share
 * request for their setup and finish for their answer.
 */
#include "display/mac/LRMacDialogs.h"

#include <cmath>
#include <cstdio>

#include "core/LRCharsetConverter.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "display/LRDrawable.h"
#include "display/LRWindowEvents.h"
#include "display/mac/LRMacDisplay.h"
#include "core/LRSoundCodecs.h"
#include "core/LRSystemSettingsState.h"
#include "platform/Dialogs.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"

std::string LRdialogfolder;

namespace {

// One turn of the event wait while a dialog is up: short, so that the
// dialog's close is seen at once.
void dialogStep()
{
    LRdisplay->handleUpdates();
    LRdisplay->wait(0.05, true, true);
}

// A text that can't be converted gives an empty string, not a partly converted one.
std::string toUtf8(LRStringRef text)
{
    std::string utf8;
    if (!nativeToUtf8(text.view(), utf8))
        utf8.clear();
    return utf8;
}

// The window a sheet belongs to: the default stack's, else the top
// stack's; none (an application-modal dialog) when that is modal or a
// sheet itself.
platform::Window *sheetParent(bool sheet)
{
    if (!sheet)
        return nullptr;
    LRDrawable *w = LRwindowevents != nullptr ? LRwindowevents->windowForSheet() : nullptr;
    if (w == nullptr || w->mode == WM_MODAL || w->mode == WM_SHEET)
        return nullptr;
    return platformWindowOf(w);
}

// Name patterns of the types text: "*.txt" and the like, separated by
// commas, semicolons or spaces. Four-character Mac file types name no
// Linux files and allow any file.
std::vector<std::string> namePatterns(LRStringRef types)
{
    std::vector<std::string> out;
    std::string word;
    std::string_view t = types.view();
    // Runs one step past the end so that the last word is closed like the others. "*.txt, TEXT"
    // gives only "*.txt": the empty word between comma and space and the word without a wildcard
    // are dropped.
    for (size_t i = 0; i <= t.size(); i++) {
        if (i == t.size() || t[i] == ',' || t[i] == ';' || t[i] == ' ') {
            if (word.find('*') != std::string::npos || word.find('?') != std::string::npos)
                out.push_back(toUtf8(LRStringRef(std::string_view(word))));
            word.clear();
        } else {
            word += t[i];
        }
    }
    return out;
}

// Every answer but a choice, a failure included, empties the value and reports "Cancel". The path
// must stay a reference: callers run the dialog inside this call's argument list, and a copy could
// be taken before the dialog has filled it.
bool finish(platform::DialogAnswer answer, const std::string &utf8Path, LRExecContext &value)
{
    if (answer != platform::DialogAnswer::Chosen) {
        value.clear();
        LRresult->setText(LRStringRef("Cancel"));
        return false;
    }
    std::string path;
    utf8ToNative(utf8Path, path);
    value.copyText(path.data(), uint32_t(path.size()));
    LRresult->clear(false);
    return true;
}

platform::FileDialogRequest request(LRStringRef prompt, bool sheet)
{
    platform::FileDialogRequest r;
    r.prompt = toUtf8(prompt);
    if (!LRdialogfolder.empty())
        r.folder = toUtf8(LRStringRef(std::string_view(LRdialogfolder)));
    r.parent = sheetParent(sheet);
    return r;
}

// What every dialog does first; false when no dialog can be shown.
bool prepare()
{
    if (!systemDialogsAvailable())
        return false;
    LRdisplay->handleUpdates();
    return true;
}

} // namespace

// prepare relies on the null test of LRdisplay made here before it uses the display.
bool systemDialogsAvailable()
{
    return !LRdontusens && LRdisplay != nullptr && hasStackWindows() && platform::dialogsAvailable();
}

// When no dialog can be shown it returns false with the value and LRresult untouched; a cancel
// also returns false but sets both.
bool answerFile(LRStringRef prompt, LRStringRef defaultName, LRStringRef types, LRExecContext &value, bool sheet)
{
    if (!prepare())
        return false;
    platform::FileDialogRequest r = request(prompt, sheet);
    r.defaultName = toUtf8(defaultName);
    r.types = namePatterns(types);
    std::string path;
    bool ok = finish(platform::runOpenDialog(r, path, dialogStep), path, value);
    // Handles the updates waiting after the dialog has closed before the caller goes on.
    LRdisplay->handleUpdates();
    return ok;
}

bool answerFolder(LRStringRef prompt, LRExecContext &value, bool sheet)
{
    if (!prepare())
        return false;
    std::string path;
    bool ok = finish(platform::runFolderDialog(request(prompt, sheet), path, dialogStep), path, value);
    LRdisplay->handleUpdates();
    return ok;
}

bool askFile(LRStringRef prompt, LRStringRef defaultName, LRExecContext &value, bool sheet)
{
    if (!prepare())
        return false;
    platform::FileDialogRequest r = request(prompt, sheet);
    r.defaultName = toUtf8(defaultName);
    std::string path;
    bool ok = finish(platform::runSaveDialog(r, path, dialogStep), path, value);
    LRdisplay->handleUpdates();
    return ok;
}

bool answerColor(LRExecContext &value)
{
    if (!prepare())
        return false;
    // The dialog starts from the pen colour unless the value holds a text that parses as a colour.
    LRColor c = LRpencolor;
    if (value.text.length > 0) {
        char *name = nullptr;
        LRColor parsed;
        if (LRDisplay::parseColor(value.text, parsed, name))
            c = parsed;
        delete[] name;
    }
    // The dialog takes and returns 8-bit components in the same array, so 0xFFFF goes in as 255.
    uint8_t rgb[3] = {uint8_t(c.red >> 8), uint8_t(c.green >> 8), uint8_t(c.blue >> 8)};
    if (platform::runColorDialog("Choose a color:", rgb, dialogStep) != platform::DialogAnswer::Chosen) {
        value.clear();
        LRresult->setText(LRStringRef("Cancel"));
        return false;
    }
    // The longest text, "255,255,255", needs 12 bytes with its terminator.
    char text[16];
    int n = snprintf(text, sizeof text, "%d,%d,%d", rgb[0], rgb[1], rgb[2]);
    value.copyText(text, uint32_t(n));
    LRresult->clear(false);
    return true;
}

bool answerRecordSettings()
{
    if (!prepare()) {
        LRresult->setText(LRStringRef("can't open dialog"));
        return false;
    }
    platform::SoundSettings settings;
    // The property counts in thousands: 22.05 becomes 22050. Rounding keeps a product just under
    // the whole number from losing one; the division after a choice turns it back.
    settings.rate = uint32_t(std::lround(LRrecordrate * 1000));
    settings.sampleBits = LRrecordsamplesize;
    settings.channels = LRrecordchannels;
    settings.compression = LRrecordcompression;
    std::vector<platform::SoundCompressorChoice> compressors;
    for (const LRSoundCompressor &c : LRsoundcompressors)
        compressors.push_back({c.name, c.code});
    platform::DialogAnswer a = platform::runSoundSettingsDialog(settings, compressors, dialogStep);
    if (a != platform::DialogAnswer::Chosen) {
        LRresult->setText(LRStringRef(a == platform::DialogAnswer::Failed ? "can't open dialog" : "Cancel"));
        return false;
    }
    // The dialog works on a local copy, so the record properties change only after a choice and
    // keep their values after a cancel or a failure.
    LRrecordsamplesize = settings.sampleBits;
    LRrecordchannels = settings.channels;
    LRrecordcompression = settings.compression;
    LRrecordrate = settings.rate / 1000.0;
    LRresult->clear(false);
    return true;
}

// Unlike finish, it tells a failed dialog from a cancelled one in LRresult. The argument has no
// effect.
bool answerPageSetup(bool)
{
    if (!prepare()) {
        LRresult->setText(LRStringRef("can't open printer dialog"));
        return false;
    }
    platform::DialogAnswer a = platform::runPageSetupDialog(dialogStep);
    if (a == platform::DialogAnswer::Failed) {
        LRresult->setText(LRStringRef("can't open printer dialog"));
        return false;
    }
    if (a == platform::DialogAnswer::Cancelled) {
        LRresult->setText(LRStringRef("Cancel"));
        return false;
    }
    LRresult->clear(false);
    return true;
}
