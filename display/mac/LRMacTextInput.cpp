// Text input on the Linux desktop: the keyboard gives Unicode text, so the
// keyboard's character set is the one the last typed text called for (Roman
// for text that Mac Roman holds); a key that types characters without a Mac
// Roman byte is Unicode input, typed into the active field as UTF-16; and
// the display chooses the font that has the glyphs of a character set.
#include <cstring>
#include <map>
#include <string>

#include "core/LRCharsets.h"
#include "core/LRGlobals.h"
#include "display/LRFont.h"
#include "display/LRWindowEvents.h"
#include "display/mac/LRMacDisplay.h"
#include "platform/Fonts.h"
#include "platform/GuiApp.h"
#include "platform/Window.h"

namespace {

// A character of each set's script that a font must draw to serve it; 0
// where any font does (Roman, Unicode, UTF-8).
uint32_t sampleCharacter(uint16_t charset)
{
    switch (charset) {
    case CS_JAPANESE: return 0x3042;      // hiragana a
    case 3: return 0x4E2D;                // Chinese
    case 4: return 0xD55C;                // Korean
    case 5: return 0x0639;                // Arabic
    case 6: return 0x05D0;                // Hebrew
    case 7: case 9: case 10: return 0x0416; // Cyrillic
    case 8: return 0x011F;                // Turkish
    case 11: return 0x0142;               // Polish
    case 12: return 0x03B1;               // Greek
    case 13: return 0x4EEC;               // simplified Chinese
    case 14: return 0x0E01;               // Thai
    default: return 0;
    }
}

bool familyDraws(int number, uint32_t character)
{
    platform::Font *font = platform::Font::get(number, 12, 0);
    return font != nullptr && font->hasCharacter(character);
}

} // namespace

uint16_t LRMacDisplay::getInputCharset()
{
    return inputCharset;
}

// The keyboard layout is the user's: the set is only what the next typed
// text is taken in until it says otherwise.
void LRMacDisplay::setInputCharset(uint16_t charset)
{
    inputCharset = charset;
}

char *LRMacDisplay::fontForCharset(uint16_t charset, const char *fontName)
{
    if (fontName == nullptr)
        return nullptr;
    std::string family(fontName, strcspn(fontName, ","));
    uint32_t sample = sampleCharacter(charset);
    if (sample != 0 && platform::hasGuiApplication()) {
        // The font itself when it draws the set, else the first installed
        // family that does, else the font after all.
        static std::map<std::pair<std::string, uint16_t>, std::string> chosen;
        auto key = std::make_pair(family, charset);
        auto found = chosen.find(key);
        if (found == chosen.end()) {
            std::string pick = family;
            if (!familyDraws(fontNumberFor(LRStringRef(family)), sample)) {
                const std::vector<std::string> &families = platform::fontFamilies();
                for (size_t i = 0; i < families.size(); i++)
                    if (familyDraws(int(i + 1), sample)) {
                        pick = families[i];
                        break;
                    }
            }
            found = chosen.emplace(key, pick).first;
        }
        family = found->second;
    }
    char *copy = new char[family.size() + 1];
    memcpy(copy, family.c_str(), family.size() + 1);
    return copy;
}

bool LRMacDisplay::typeUnicodeKey(const platform::Event &e, LRDrawable *window)
{
    if (e.text.empty() || (e.modifiers & (platform::MOD_COMMAND | platform::MOD_CONTROL)) != 0)
        return false;
    LRTypedText typed = typedTextOf(e.text);
    inputCharset = typed.charset;
    if (!typed.wide || typed.bytes.empty())
        return false;
    // A tracked menu and the editing tools take keys the key way.
    LRStack *stack = stackOf(window);
    if (!LRwindowevents->windowBrowsing(stack))
        return false;
    return LRwindowevents->windowTextInput(stack, e.text, true, 0);
}
