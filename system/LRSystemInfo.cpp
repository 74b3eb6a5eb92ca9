/*
 * Reports free memory and disk space from system calls, and mounts and name servers from system
 * text files. For the latter two, one function reads the files and another parses plain strings,
 * so the parsing works on any given text. An unreadable file counts as empty text: without a
 * mounts table the volume list is just "/".
 */
#include "system/LRSystemInfo.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

std::string readWholeFile(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void appendLine(std::string &list, const std::string &item)
{
    if (!list.empty())
        list += '\n';
    list += item;
}

bool isOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// The mounts table writes blanks in names as octal escapes ("\040").
std::string unescapeMountName(const std::string &name)
{
    std::string out;
    for (size_t i = 0; i < name.size(); i++) {
        // A first digit of at most 3 keeps the value within one byte (\377 is 255); an incomplete
        // escape is copied as it stands.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] <= '3' &&
            isOctalDigit(name[i + 1]) && isOctalDigit(name[i + 2]) && isOctalDigit(name[i + 3])) {
            // For "\040" this is 0 * 64 + 4 * 8 + 0 = 32, a blank.
            out += char((name[i + 1] - '0') * 64 + (name[i + 2] - '0') * 8 + (name[i + 3] - '0'));
            i += 3;
        } else {
            out += name[i];
        }
    }
    return out;
}

} // namespace

double getFreeMemory()
{
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long size = sysconf(_SC_PAGESIZE);
    // sysconf answers -1 for a value it cannot give; two of those would multiply to 1.
    if (pages < 0 || size < 0)
        return 0;
    return double(pages) * double(size);
}

double getFreeDiskSpace()
{
    struct statvfs fs;
    if (statvfs(".", &fs) != 0)
        return 0;
    return double(fs.f_bavail) * double(fs.f_frsize);
}

std::string volumesFromMounts(const std::string &mounts, const std::string &filesystems)
{
    std::set<std::string> deviceless;
    std::istringstream types(filesystems);
    for (std::string line; std::getline(types, line);) {
        std::istringstream words(line);
        std::string first, second;
        words >> first >> second;
        // A type that needs a device stands alone on its line, so it lands in first and is passed
        // over.
        if (first == "nodev" && !second.empty())
            deviceless.insert(second);
    }
    std::string list = "/";
    // The root's own line adds nothing, and a point mounted over twice is listed once.
    std::set<std::string> seen{"/"};
    std::istringstream table(mounts);
    for (std::string line; std::getline(table, line);) {
        std::istringstream words(line);
        std::string device, point, type;
        if (!(words >> device >> point >> type) || deviceless.count(type) != 0)
            continue;
        // Decoded only after the line is split, or a blank in the name would cut it in two.
        point = unescapeMountName(point);
        if (seen.insert(point).second)
            appendLine(list, point);
    }
    return list;
}

std::string listVolumes()
{
    return volumesFromMounts(readWholeFile("/proc/self/mounts"), readWholeFile("/proc/filesystems"));
}

std::string dnsServersFromResolvConf(const std::string &conf)
{
    std::string list;
    std::istringstream lines(conf);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string key, address;
        if (words >> key >> address && key == "nameserver")
            appendLine(list, address);
    }
    return list;
}

std::string getDnsServers()
{
    return dnsServersFromResolvConf(readWholeFile("/etc/resolv.conf"));
}
