// What the command line, the environment and the host said at start-up.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRStateList.h"

#define LR_COMMAND_LINE_STATE_LIST(X)                                                              \
    X(const char *, LRcommandname, nullptr)                                                        \
    X(const char *, LRdisplayname, nullptr)                                                        \
    X(uint8_t, LRsecuremode, 0)                                                                    \
    X(int, LRinputfd, -1)                                                                          \
    X(uint8_t, LRmmap, 1)                                                                          \
    X(uint8_t, LRnopixmaps, 0)                                                                     \
    X(uint8_t, LRpointerfocus, 1)                                                                  \
    X(uint8_t, LRsharedoff, 0)                                                                     \
    X(uint8_t, LRsharedon, 0)                                                                      \
    X(uint8_t, LRnoui, 0)                                                                          \
    X(uint32_t, LRvisualid, 0)                                                                     \
    X(uint32_t, LRwindowid, 0)                                                                     \
    X(const char **, LRstacknames, nullptr)                                                        \
    X(uint32_t, LRnstacknames, 0)                                                                  \
    X(char **, LRargumentnames, nullptr)                                                           \
    X(uint32_t, LRnargumentnames, 0)                                                               \
    X(uint8_t, LRswapbytes, 0)                                                                     \
    X(char *, LRvideoclipplayer, nullptr)                                                          \
    X(char *, LRfiletype, nullptr)                                                                 \
    X(char *, LRstackfiletype, nullptr)                                                            \
    X(std::string, LRserialcontrolstring, {})

// LRcommandname is argv[0], LRsecuremode forbids file and process access,
// LRnoui runs without a graphical interface, LRstacknames points into argv
// at the arguments that are not options, LRargumentnames names the "$"
// variables made at start-up, LRswapbytes is 1 on a little-endian host, and
// the file types and the video clip player are heap copies made at
// start-up. Reset forgets the argument names and the copies without
// freeing them (close-down frees them) and empties the serialControlString.
LR_STATE_STRUCT(LRCommandLineState, LR_COMMAND_LINE_STATE_LIST)
extern LRCommandLineState &LRcommandline; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRcommandline
LR_COMMAND_LINE_STATE_LIST(LR_STATE_NAME)
#undef LR_STATE_INSTANCE
