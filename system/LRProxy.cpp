#include "system/LRProxy.h"

#include <algorithm>
#include <cstring>

#include "core/LRNumbers.h"
#include "core/LRSystemSettingsState.h"

void storeProxy(std::string text, std::string &host, uint16_t &port)
{
    size_t colon = text.find(':');
    port = 80;
    if (colon != std::string::npos) {
        int32_t n = 0;
        std::string digits = text.substr(colon + 1);
        port = stringToI32(LRStringRef(digits), n) && n > 0 && n <= 65535 ? uint16_t(n) : 0;
        text.erase(colon);
    }
    host = text;
    if (host.empty())
        port = 0;
}

void setHttpProxyFromSystem(const char *value)
{
    if (value == nullptr)
        return;
    std::string text(value, strnlen(value, 255));
    size_t scheme = text.find("://");
    if (scheme != std::string::npos)
        text.erase(0, scheme + 3);
    // A path after the address is no part of it; a user name and password
    // before it are kept out of the setting, which scripts read.
    text.erase(std::min(text.find('/'), text.size()));
    size_t at = text.rfind('@');
    if (at != std::string::npos)
        text.erase(0, at + 1);
    storeProxy(text, LRhttpproxy, LRhttpproxyport);
}

