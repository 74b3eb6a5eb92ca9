// The volume and name-server lists read from the system's tables.
#include <gtest/gtest.h>

#include "system/LRSystemInfo.h"

TEST(SystemInfoTest, VolumesAreTheMountPointsOfFileSystemsWithDevices)
{
    // A type marked nodev has no device, so /proc is left out; the root is listed even though
    // overlay is nodev.
    const std::string filesystems = "nodev\tsysfs\nnodev\tproc\nnodev\toverlay\n\text4\n\tvfat\n";
    const std::string mounts =
        "overlay / overlay rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "/dev/sda1 /boot ext4 rw 0 0\n"
        "/dev/sdb1 /media/USB\\040Stick vfat rw 0 0\n"
        "/dev/sda1 /boot ext4 rw 0 0\n"
        "broken line\n"
        "/dev/sdc1 /media/odd\\0 vfat rw 0 0\n";
    // The repeated /boot appears once, and \040 becomes a blank, while the incomplete escape \0
    // stays as written.
    EXPECT_EQ(volumesFromMounts(mounts, filesystems), "/\n/boot\n/media/USB Stick\n/media/odd\\0");
    EXPECT_EQ(volumesFromMounts("", ""), "/");
}

TEST(SystemInfoTest, NameServersAreTheNameserverLines)
{
    // Leading blanks and a trailing comment are dropped, and a nameserver line without an address
    // adds nothing.
    EXPECT_EQ(dnsServersFromResolvConf("# comment\nsearch example.org\nnameserver 10.0.0.1\n"
                                       "  nameserver   192.168.1.1  # home\nnameserver\n"),
              "10.0.0.1\n192.168.1.1");
    EXPECT_EQ(dnsServersFromResolvConf(""), "");
}
