/*
 * Turns a textual control string into settings for an open serial device, and lists the tty
 * devices the kernel reports. configureSerialPort is the path for an open port: it parses the
 * control string into an LRSerialSettings that starts from the defaults, then builds the terminal
 * flags from that and hands them to the kernel in one ioctl. Parsing is lenient: a word it can't
 * use is skipped, except that an unusable baud value becomes 0. Nothing is kept between calls.
 */
#include "system/LRSerial.h"

// The kernel's termios2 carries any speed (BOTHER); the C library's
// <termios.h> would clash with its definitions, so only these are used.
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <dirent.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "core/LRGlobals.h"

namespace {

// The name may be any leading part of the setting, in any case: "b", "BAUD" and "baud" select
// "baud", while "bauds" is too long to match. The setting itself must be given in lower case.
bool startsName(std::string_view name, std::string_view setting)
{
    if (name.size() > setting.size())
        return false;
    for (size_t i = 0; i < name.size(); i++)
        if (tolower(uint8_t(name[i])) != setting[i])
            return false;
    return true;
}

long leadingInteger(std::string_view value)
{
    // The copy supplies the terminating null that strtol needs and a view lacks. "8x" gives 8, and
    // text without leading digits gives 0.
    std::string text(value);
    return strtol(text.c_str(), nullptr, 10);
}

// The kernel's constant of a speed, or BOTHER for one without.
tcflag_t speedConstant(uint32_t speed)
{
    switch (speed) {
    case 0: return B0;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    default: return BOTHER;
    }
}

} // namespace

uint32_t serialSpeed(uint32_t value)
{
    static const uint32_t kAccepted[] = {300,  600,   1200,  1800,  2400,  4800,  7200,
                                         9600, 14400, 16600, 19200, 28800, 38400, 57600};
    // 3600 is taken but runs at 4800. Accepted speeds such as 7200 and 14400 have no case in
    // speedConstant and so go through BOTHER.
    if (value == 3600)
        return 4800;
    return std::find(std::begin(kAccepted), std::end(kAccepted), value) != std::end(kAccepted) ? value : 0;
}

void applySerialSetting(std::string_view word, LRSerialSettings &settings)
{
    size_t equals = word.find('=');
    if (equals == std::string_view::npos)
        return;
    std::string_view name = word.substr(0, equals), value = word.substr(equals + 1);
    if (startsName(name, "baud")) {
        long n = leadingInteger(value);
        // The cap comes before the narrowing, so a huge number can't wrap round to an accepted
        // speed.
        settings.baud = n > 0 ? serialSpeed(uint32_t(std::min<long>(n, UINT32_MAX))) : 0;
    } else if (startsName(name, "parity")) {
        char c = value.empty() ? '\0' : char(toupper(uint8_t(value[0])));
        if (c == 'E' || c == 'O' || c == 'N')
            settings.parity = c;
    } else if (startsName(name, "data")) {
        long n = leadingInteger(value);
        // The length test refuses "8x" and "08", which leadingInteger alone would read as 8.
        if (value.size() == 1 && n >= 6 && n <= 8)
            settings.dataBits = uint8_t(n);
    } else if (startsName(name, "stop")) {
        long n = leadingInteger(value);
        if (n == 1 || n == 2)
            settings.stopBits = uint8_t(n);
    }
}

LRSerialSettings parseSerialControlString(std::string_view controlString)
{
    LRSerialSettings settings;
    size_t at = 0;
    while (at < controlString.size()) {
        size_t space = controlString.find(' ', at);
        if (space == std::string_view::npos)
            space = controlString.size();
        // A run of spaces yields empty words, which are skipped. Words apply from left to right,
        // so a repeated setting keeps its last usable value.
        if (space > at)
            applySerialSetting(controlString.substr(at, space - at), settings);
        at = space + 1;
    }
    return settings;
}

bool configureSerialPort(int fd)
{
    struct termios2 tio;
    if (ioctl(fd, TCGETS2, &tio) != 0)
        return false;
    LRSerialSettings s = parseSerialControlString(
        LRserialcontrolstring);
    // Raw bytes: no echo, no line editing, no translation, no signals.
    tio.c_iflag = 0;
    tio.c_oflag = 0;
    tio.c_lflag = 0;
    // At least one byte per read: with none waiting a read of the
    // non-blocking port says "again" rather than the end of the data.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    tcflag_t speed = speedConstant(s.baud);
    tcflag_t size = s.dataBits == 6 ? CS6 : s.dataBits == 7 ? CS7 : CS8;
    // The flags are built afresh, so nothing of the port's earlier parity or stop bits survives.
    // The speed goes in twice, the shifted copy being the input speed.
    tio.c_cflag = size | CREAD | CLOCAL | speed | (speed << IBSHIFT);
    if (s.parity != 'N')
        tio.c_cflag |= PARENB | (s.parity == 'O' ? PARODD : 0);
    if (s.stopBits == 2)
        tio.c_cflag |= CSTOPB;
    // With BOTHER in the flags the kernel takes the speed from these two fields.
    tio.c_ispeed = tio.c_ospeed = s.baud;
    return ioctl(fd, TCSETS2, &tio) == 0;
}

std::string listSerialPorts()
{
    std::vector<std::string> names;
    if (DIR *dir = opendir("/sys/class/tty")) {
        while (dirent *entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            // Only entries with a "device" link are listed, which leaves out terminals that have
            // no device behind them.
            std::string device = std::string("/sys/class/tty/") + entry->d_name + "/device";
            struct stat info;
            if (stat(device.c_str(), &info) == 0)
                names.push_back(entry->d_name);
        }
        closedir(dir);
    }
    // readdir gives no particular order, so sorting keeps the list stable between calls.
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string &name : names) {
        if (!list.empty())
            list += '\n';
        list += name + ",/dev/" + name + ",/dev/" + name;
    }
    return list;
}
