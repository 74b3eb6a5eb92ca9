// The proxy settings given as text, into the host and port the settings
// hold (httpProxy, ftpProxy).
#pragma once

#include <cstdint>
#include <string>

// "host:port" into the host and port; without a colon the port is 80, and
// no host means no proxy.
void storeProxy(std::string text, std::string &host, uint16_t &port);
// The HTTP proxy the system names (the http_proxy variable's form,
// "[scheme://][user[:password]@]host[:port][/path]", at most 255 bytes):
// its host and port, 80 without one; the user name and password are
// dropped.
void setHttpProxyFromSystem(const char *value);
