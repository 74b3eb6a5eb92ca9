// Serial ports: a device opened as a driver is configured from the
// serialControlString ("baud=9600 parity=N data=8 stop=1" by default)
// through termios, and the machine's serial devices are listed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The settings a control string selects.
struct LRSerialSettings {
    uint32_t baud = 9600;   // 0: hang the line up
    char parity = 'N';      // 'N', 'E' or 'O'
    uint8_t dataBits = 8;
    uint8_t stopBits = 1;
};

// The speed a baud value selects (0 for one it does not accept).
uint32_t serialSpeed(uint32_t value);
// Changes the settings for one word (name, "=", value); other words are
// ignored.
void applySerialSetting(std::string_view word, LRSerialSettings &settings);
LRSerialSettings parseSerialControlString(std::string_view controlString);
// Applies LRserialcontrolstring to the open port at once: raw bytes in
// both directions, the receiver on, modem lines ignored; false when the
// descriptor is no terminal or refuses the settings.
bool configureSerialPort(int fd);
// One line per serial device: name, dial-in path, call-out path.
std::string listSerialPorts();
