#include "fields/LRTextFont.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "core/LRCharsets.h"

LRFontMetrics *findTextFont(std::string_view name, uint16_t size, uint16_t style)
{
    using Key = std::tuple<std::string, uint16_t, uint16_t>;
    static std::map<Key, std::unique_ptr<LRFontMetrics>> cache;
    Key key(std::string(name), size, style);
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second.get();
    auto font = std::make_unique<LRFontMetrics>();
    font->size = int16_t(size);
    font->ascent = size > 0 ? size - 1 : 0;
    font->descent = size / 7 + 1;
    size_t comma = name.find(',');
    if (comma != std::string_view::npos) {
        std::string_view language = name.substr(comma + 1);
        int charset = charsetFromName(LRStringRef(language.data(), uint32_t(language.size())));
        font->charset = uint8_t(charset);
        font->twoByte = charset != 0;
    }
    LRFontMetrics *result = font.get();
    cache.emplace(std::move(key), std::move(font));
    return result;
}
