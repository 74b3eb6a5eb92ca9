// System, file, network and media information functions: the engine's build and
// environment, memory and disk space, the volumes, serial ports and name
// servers, colorNames, the installed fonts with their sizes, styles and
// character sets, the platform, machine, processor and process id, the
// installed scripting languages, the open sockets and the host names and
// addresses.
#pragma once

#include <string>

#include "functions/LRFunction.h"

// The colour names that colour texts may use, one per line.
class LRColornamesFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The installed font families, one per line; an argument is evaluated and
// otherwise not used.
class LRFontnamesFunction : public LRArgumentsFunction {
public:
    LRFontnamesFunction() : LRArgumentsFunction(AF_OPTIONAL, E_FONTNAMES_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The sizes from 6 to 72 a font has, one per line.
class LRFontsizesFunction : public LRArgumentsFunction {
public:
    LRFontsizesFunction() : LRArgumentsFunction(AF_ONE, E_FONTSIZES_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The styles of a font at a size (a 16-bit integer), one per line.
class LRFontstylesFunction : public LRArgumentsFunction {
public:
    LRFontstylesFunction() : LRArgumentsFunction(AF_TWO, E_FONTSTYLES_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The serial ports, one line each: name, dial-in path, call-out path. An
// argument is evaluated and not used.
class LRDrivernamesFunction : public LRArgumentsFunction {
public:
    LRDrivernamesFunction() : LRArgumentsFunction(AF_OPTIONAL, E_DRIVERNAMES_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The mounted volumes, one per line; refused in secure mode. An argument is
// evaluated and not used.
class LRDrivesFunction : public LRArgumentsFunction {
public:
    LRDrivesFunction() : LRArgumentsFunction(AF_OPTIONAL, E_DRIVES_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The name of the character set of a font's script.
class LRFontlanguageFunction : public LRArgumentsFunction {
public:
    LRFontlanguageFunction() : LRArgumentsFunction(AF_ONE, E_FONTSIZES_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// "true" when the system can still give at least the argument's bytes.
class LRHasmemoryFunction : public LRArgumentsFunction {
public:
    LRHasmemoryFunction() : LRArgumentsFunction(AF_ONE, E_HASMEMORY_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

#define LR_INFO_FUNCTION(name)                           \
    class name : public LRFunction {                     \
    public:                                              \
        LRExecStatus eval(LRExecContext &ctxt) override; \
    }

LR_INFO_FUNCTION(LRAlternatelanguagesFunction);
LR_INFO_FUNCTION(LRBuildnumberFunction);
// Sends "getCachedURLs" and answers the result its handler leaves.
LR_INFO_FUNCTION(LRCachedurlFunction);
LR_INFO_FUNCTION(LRDiskspaceFunction);
LR_INFO_FUNCTION(LRDnsserversFunction);
LR_INFO_FUNCTION(LREnvironmentFunction);
LR_INFO_FUNCTION(LRHeapspaceFunction);
// The names of the playing players, one per line, or "done".
LR_INFO_FUNCTION(LRMovieFunction);
// The movie engine's effects: none, effects are the engine's own.
LR_INFO_FUNCTION(LRQteffectsFunction);
// The movie engine's version.
LR_INFO_FUNCTION(LRQtversionFunction);
LR_INFO_FUNCTION(LRMachineFunction);
LR_INFO_FUNCTION(LRPlatformFunction);
LR_INFO_FUNCTION(LRProcessidFunction);
LR_INFO_FUNCTION(LRProcessorFunction);

#undef LR_INFO_FUNCTION

// The names of the open sockets, one per line.
class LROpensocketsFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRHostnameFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// A function of one text argument answered by a host service.
class LRHostFunction : public LRArgumentsFunction {
public:
    LRHostFunction(LRErrorCode parseCode, LRErrorCode evalCode)
        : LRArgumentsFunction(AF_ONE, parseCode), failure(evalCode) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

protected:
    virtual std::string answer(const std::string &argument) = 0;

private:
    LRErrorCode failure;
};

// The local address of an open socket, or "not an open socket".
class LRHostaddressFunction : public LRHostFunction {
public:
    LRHostaddressFunction() : LRHostFunction(E_HOSTADDRESS_ARGS, E_HOSTADDRESS_ARG) {}

protected:
    std::string answer(const std::string &argument) override;
};

// The remote address of an open socket, or "not an open socket".
class LRPeeraddressFunction : public LRHostFunction {
public:
    LRPeeraddressFunction() : LRHostFunction(E_PEERADDRESS_ARGS, E_PEERADDRESS_ARG) {}

protected:
    std::string answer(const std::string &argument) override;
};

// Every IPv4 address of a host name, one per line.
class LRHostnametoaddressFunction : public LRHostFunction {
public:
    LRHostnametoaddressFunction() : LRHostFunction(E_HOSTNAMETOADDRESS_ARGS, E_HOSTNAMETOADDRESS_ARG) {}

protected:
    std::string answer(const std::string &argument) override;
};

// The host name of a dotted address.
class LRHostaddresstonameFunction : public LRHostFunction {
public:
    LRHostaddresstonameFunction() : LRHostFunction(E_HOSTADDRESSTONAME_ARGS, E_HOSTADDRESSTONAME_ARG) {}

protected:
    std::string answer(const std::string &argument) override;
};
