// The root object at the end of the message path ("dispatch"): it holds the
// ring of main stacks and loads stacks at start-up and on request.
#pragma once

#include <string>

#include "objects/LRObject.h"

struct LRStream;

// "ZYZYZYZY" and, in a standalone, the offset of the appended stack; a plain
// engine has "X" as the ninth character.
extern char LRstandalonemarker[20];
bool isStandalone();

class LRDispatch : public LRObject {
public:
    LRDispatch();
    ~LRDispatch() override;

    const char *getTypeName() const override { return "dispatch"; }
    // The end of the message path: the back scripts.
    LRExecStatus handle(LRHandlerKind kind, LRStringRef message, LRParameter *params, bool pass,
                        bool cardLevel) override;
    std::string getLongId() const override { return "dispatch"; }

    // Loads the start-up stacks and sends "startUp". Answers 0 when
    // start-up may go on.
    int startup(const char *name, const char *geometry);
    // Finds the named stack file along the search path and reads it.
    // 0 with the stack, 2 when no file was found.
    int loadStack(const char *name, LRStack *&stack);
    // Reads a stack file from an open stream. 0 with the stack.
    int readStackFile(LRStream *stream, const std::string &path, const char *name, LRStack *&stack);

    bool openStackFile(const std::string &name, std::string &path, LRStream *&stream);
    bool openStackFileOnPath(const std::string &name, const char *variable, std::string &path,
                             LRStream *&stream, uint32_t offset);

    LRStack *getMainStacks() const { return mainStacks; }
    void appendMainStack(LRStack *stack);

private:
    LRStack *mainStacks = nullptr; // ring of main stacks
    std::string startFolder;       // current folder at start-up
    std::string engineFolder;      // folder of the engine file
};
