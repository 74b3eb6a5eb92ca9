// What the machine offers, for the information functions: memory, disk
// space, the mounted volumes and the name servers.
#pragma once

#include <cstdint>
#include <string>

// The memory the system can still give, in bytes.
double getFreeMemory();
// The free bytes of the file system holding the current folder; 0 when the
// system does not say.
double getFreeDiskSpace();
// The mount points of the mounted file systems, one per line, in the
// system's order; "/" first. Kernel file systems without a device (proc,
// sysfs, cgroups and the like) are left out.
std::string listVolumes();
// The addresses of the "nameserver" lines of the resolver configuration,
// one per line.
std::string getDnsServers();
// The same two from given texts (the mounts table with the system's list of
// device-less file system types, a resolver configuration).
std::string volumesFromMounts(const std::string &mounts, const std::string &filesystems);
std::string dnsServersFromResolvConf(const std::string &conf);
