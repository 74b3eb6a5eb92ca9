/*
 * Maps names of the HTML form to numbers and numbers back to names, and gives each tag code a
 * style record. The name to code tables are sorted by byte value, which the binary search of
 * findTagCode depends on, so a new entry must go in at its sorted place and the array size must
 * grow here and in the header. The number to name tables are read by position instead, so their
 * order is their meaning. The styles are filled in once, when htmlTagStyle is first called.
 */
#include "fields/LRHTMLTables.h"

#include "objects/LRTextAttributes.h"

// The names are in lower case and match only in that form. "link" shares the code of "group", so
// 56 names give 55 codes.
const LRTagName LRhtmltags[56] = {
    {"a", HT_A}, {"address", HT_ADDRESS}, {"b", HT_B},
    {"big", HT_BIG}, {"blockquote", HT_BLOCKQUOTE}, {"body", HT_BODY},
    {"box", HT_BOX}, {"br", HT_BR}, {"caption", HT_CAPTION},
    {"cite", HT_CITE}, {"code", HT_CODE}, {"condensed", HT_CONDENSED},
    {"dd", HT_DD}, {"dfn", HT_DFN}, {"dir", HT_DIR},
    {"dl", HT_DL}, {"dt", HT_DT}, {"em", HT_EM},
    {"expanded", HT_EXPANDED}, {"font", HT_FONT}, {"group", HT_GROUP},
    {"h1", HT_H1}, {"h2", HT_H2}, {"h3", HT_H3},
    {"h4", HT_H4}, {"h5", HT_H5}, {"h6", HT_H6},
    {"head", HT_HEAD}, {"hr", HT_HR}, {"html", HT_HTML},
    {"i", HT_I}, {"img", HT_IMG}, {"kbd", HT_KBD},
    {"key", HT_KEY}, {"li", HT_LI}, {"link", HT_GROUP},
    {"menu", HT_MENU}, {"ol", HT_OL}, {"p", HT_P},
    {"pre", HT_PRE}, {"samp", HT_SAMP}, {"small", HT_SMALL},
    {"strike", HT_STRIKE}, {"strong", HT_STRONG}, {"sub", HT_SUB},
    {"sup", HT_SUP}, {"table", HT_TABLE}, {"td", HT_TD},
    {"th", HT_TH}, {"threedbox", HT_THREEDBOX}, {"title", HT_TITLE},
    {"tr", HT_TR}, {"tt", HT_TT}, {"u", HT_U},
    {"ul", HT_UL}, {"var", HT_VAR},
};

// Capitals sort before small letters, so "AElig" comes before "Aacute". Case tells entries apart:
// "Eacute" is 201 and "eacute" 233. Besides the 96 codes from 160 up there are four ASCII ones:
// amp, gt, lt and quot.
const LRTagName LRhtmlentities[100] = {
    {"AElig", 198}, {"Aacute", 193}, {"Acirc", 194}, {"Agrave", 192}, {"Aring", 197},
    {"Atilde", 195}, {"Auml", 196}, {"Ccedil", 199}, {"ETH", 208}, {"Eacute", 201},
    {"Ecirc", 202}, {"Egrave", 200}, {"Euml", 203}, {"Iacute", 205}, {"Icirc", 206},
    {"Igrave", 204}, {"Iuml", 207}, {"Ntilde", 209}, {"Oacute", 211}, {"Ocirc", 212},
    {"Ograve", 210}, {"Oslash", 216}, {"Otilde", 213}, {"Ouml", 214}, {"THORN", 222},
    {"Uacute", 218}, {"Ucirc", 219}, {"Ugrave", 217}, {"Uuml", 220}, {"Yacute", 221},
    {"aacute", 225}, {"acirc", 226}, {"acute", 180}, {"aelig", 230}, {"agrave", 224},
    {"amp", 38}, {"aring", 229}, {"atilde", 227}, {"auml", 228}, {"brvbar", 166},
    {"ccedil", 231}, {"cedil", 184}, {"cent", 162}, {"copy", 169}, {"curren", 164},
    {"deg", 176}, {"divide", 247}, {"eacute", 233}, {"ecirc", 234}, {"egrave", 232},
    {"eth", 240}, {"euml", 235}, {"frac12", 189}, {"frac14", 188}, {"frac34", 190},
    {"gt", 62}, {"iacute", 237}, {"icirc", 238}, {"iexcl", 161}, {"igrave", 236},
    {"iquest", 191}, {"iuml", 239}, {"laquo", 171}, {"lt", 60}, {"macr", 175},
    {"micro", 181}, {"middot", 183}, {"nbsp", 160}, {"not", 172}, {"ntilde", 241},
    {"oacute", 243}, {"ocirc", 244}, {"ograve", 242}, {"ordf", 170}, {"ordm", 186},
    {"oslash", 248}, {"otilde", 245}, {"ouml", 246}, {"para", 182}, {"plusmn", 177},
    {"pound", 163}, {"quot", 34}, {"raquo", 187}, {"reg", 174}, {"sect", 167},
    {"shy", 173}, {"sup1", 185}, {"sup2", 178}, {"sup3", 179}, {"szlig", 223},
    {"thorn", 254}, {"times", 215}, {"uacute", 250}, {"ucirc", 251}, {"ugrave", 249},
    {"uml", 168}, {"uuml", 252}, {"yacute", 253}, {"yen", 165}, {"yuml", 255},
};

// The index is the code less 160: 233 is at 73, "eacute". The four ASCII entities have no place
// here.
const char *const LRhtmlentitynames[96] = {
    "nbsp", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect",
    "uml", "copy", "ordf", "laquo", "not", "shy", "reg", "macr",
    "deg", "plusmn", "sup2", "sup3", "acute", "micro", "para", "middot",
    "cedil", "sup1", "ordm", "raquo", "frac14", "frac12", "frac34", "iquest",
    "Agrave", "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig", "Ccedil",
    "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute", "Icirc", "Iuml",
    "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times",
    "Oslash", "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN", "szlig",
    "agrave", "aacute", "acirc", "atilde", "auml", "aring", "aelig", "ccedil",
    "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc", "iuml",
    "eth", "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml", "divide",
    "oslash", "ugrave", "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml",
};

// A name that begins another sorts first, as "en" before "en-UC". Both "en" and "en-US" give 0.
const LRTagName LRhtmllanguages[14] = {
    {"ar", 5}, {"el", 12}, {"en", 0},  {"en-UC", 15}, {"en-US", 0},  {"he", 6},     {"ja", 2},
    {"ko", 4}, {"po", 11}, {"ru", 7},  {"th", 14},    {"uk", 10},    {"zh-CN", 13}, {"zh-TW", 3},
};

// Sets 0 and 1 share "en", and 15 and 16 share "en-UC", so the name alone does not tell them
// apart: looked up in LRhtmllanguages they give 0 and 15.
const char *const LRhtmlexportlanguages[17] = {
    "en", "en", "ja", "zh-TW", "ko", "ar", "he", "ru", "tr",
    "bg", "uk", "po", "el", "zh-CN", "th", "en-UC", "en-UC",
};

// The index is the attribute's value less 1, so size 3 is 12 points, at index 2.
const uint16_t LRhtmlsizes[7] = {8, 10, 12, 14, 17, 20, 25};

namespace {

// The defaults mean "not set": mergeTextStyle passes over a size of 0 and an empty font name, and
// a shift or style of 0 adds no bits.
LRImportStyle styleOf(uint16_t style, uint16_t size = 0, int16_t shift = 0, const char *font = "")
{
    LRImportStyle s;
    s.style = style;
    s.size = size;
    s.shift = shift;
    s.fontName = font;
    return s;
}

// Tags the constructor does not name, such as HT_P or HT_TABLE, keep a default record, so they
// have no entry of their own to maintain.
struct TagStyles {
    LRImportStyle styles[HT_COUNT];
    TagStyles()
    {
        // Bold sets the weight alone; the width stays what it was.
        const uint16_t bold = 0x07;
        const uint16_t headings[] = {34, 24, 18, 14, 12, 10};
        // Stepping from HT_H1 works because the heading codes are consecutive. At i = 4, HT_H5,
        // the style is bold italic at 12 points; the other headings are bold alone.
        for (int i = 0; i < 6; i++)
            styles[HT_H1 + i] = styleOf(i == 4 ? uint16_t(bold | FA_ITALIC) : bold, headings[i]);
        for (uint16_t tag : {HT_EM, HT_VAR, HT_CITE, HT_I, HT_ADDRESS})
            styles[tag] = styleOf(FA_ITALIC);
        styles[HT_STRONG] = styles[HT_B] = styleOf(bold);
        styles[HT_U] = styleOf(FA_UNDERLINE);
        styles[HT_STRIKE] = styleOf(FA_STRIKEOUT);
        styles[HT_BOX] = styleOf(FA_BOX);
        styles[HT_THREEDBOX] = styleOf(FA_3D_BOX);
        styles[HT_CONDENSED] = styleOf(0x30);
        styles[HT_EXPANDED] = styleOf(0x70);
        styles[HT_BIG] = styleOf(0, 18);
        styles[HT_SMALL] = styleOf(0, 10);
        // The two shifts have opposite signs, and the size of 0 leaves the text as large as its
        // surroundings.
        styles[HT_SUB] = styleOf(0, 0, 4);
        styles[HT_SUP] = styleOf(0, 0, -4);
        for (uint16_t tag : {HT_CODE, HT_SAMP, HT_KBD, HT_TT})
            styles[tag] = styleOf(0, 0, 0, "courier");
        styles[HT_A] = styleOf(FA_LINK);
    }
};

} // namespace

const LRImportStyle &htmlTagStyle(uint16_t tag)
{
    // Both records are static, so the returned reference stays valid until the program ends. A
    // code from HT_COUNT up gets the default record instead of reading past the array.
    static const TagStyles table;
    static const LRImportStyle none;
    return tag < HT_COUNT ? table.styles[tag] : none;
}
