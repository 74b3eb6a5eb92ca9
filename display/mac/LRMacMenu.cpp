/*
 * Takes one menu line apart in two passes. With meta on, the first strips tabs, mark and mnemonic
 * markers from a copy; the second deals the rest out to the two texts, so it must come after.
 * "(!cSave/S" becomes a check mark, "(Save/S" to insert and "Save" to display.
 */
#include "display/mac/LRMacMenu.h"

namespace {

// Removes the run of tabs at the given place and returns its length, zero if there is none.
uint16_t takeTabs(std::string &line, size_t at)
{
    size_t end = at;
    while (end < line.size() && line[end] == '\t')
        end++;
    line.erase(at, end - at);
    return uint16_t(end - at);
}

// "&" markers go; "&&" leaves one "&".
void removeMnemonicMarkers(std::string &line)
{
    std::string kept;
    kept.reserve(line.size());
    for (size_t i = 0; i < line.size(); i++) {
        if (line[i] != '&') {
            kept += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '&') {
            kept += '&';
            i++;
        }
    }
    line.swap(kept);
}

// False for characters that the item parser could take as markup; they reach display only.
bool insertable(char c)
{
    return c != '\t' && c != ';' && c != '<' && c != '^' && c != '!' && c != '/' && c != '(';
}

} // namespace

void parseMenuItemText(std::string_view source, bool meta, LRMenuItemText &out)
{
    out = LRMenuItemText();
    std::string line(source);
    if (meta) {
        out.depth = takeTabs(line, 0);
        // The mark may stand behind the "(" that disables the item, which stays in the line.
        size_t at = line.size() >= 2 && line[0] == '(' && line[1] == '!' ? 1 : 0;
        if (at + 1 < line.size() && line[at] == '!') {
            char kind = line[at + 1];
            out.mark = kind == 'c' ? MENU_MARK_CHECK : kind == 'r' ? MENU_MARK_DIAMOND : MENU_MARK_NONE;
            line.erase(at, 2);
        }
        removeMnemonicMarkers(line);
        // Tabs may also follow the mark or the "(": "!c\tOpen" has depth 1.
        if (out.depth == 0)
            out.depth = takeTabs(line, !line.empty() && line[0] == '(' ? 1 : 0);
    }
    for (size_t i = 0; i < line.size(); i++) {
        char c = line[i];
        bool last = i + 1 == line.size();
        if (c == '\\' && !last) {
            // An escaped character is shown but kept from the parser.
            out.display += line[++i];
        } else if (meta && c == '/' && !last && line[i + 1] != '/') {
            // The command key; a "/" at the very end has none to give and
            // is shown as it is.
            out.insert += c;
            out.insert += line[++i];
        } else if (meta && c == '/' && !last) {
            out.display += '/';
            i++;
        } else if (c == '(' && !last && line[i + 1] == '(') {
            out.display += '(';
            i++;
        } else if (c == '(' && i == 0) {
            out.insert += c;
        } else {
            out.display += c;
            if (insertable(c))
                out.insert += c;
        }
    }
}
