#include "system/LRProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/LRCharsetConverter.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "system/LRDisplayWait.h"
#include "system/LRFiles.h"
#include "system/LRPageMapper.h"
#include "system/LRStream.h"
#include "system/LRStreamTables.h"
#include "system/LRSystem.h"

extern char **environ;

namespace {

} // namespace

bool waitForPipe(int fd, double seconds)
{
    int saved = LRpipefd;
    LRsystemstate.watchPipe(fd);
    bool interrupted = false;
    if (LRdisplay != nullptr && !LRnoui) {
        interrupted = waitForAnyEvent(seconds);
    } else {
        waitForActivity(seconds);
    }
    LRsystemstate.watchPipe(saved);
    return !interrupted && !LRinterrupt;
}

namespace {

void setResult(const char *text)
{
    LRresult->setText(LRStringRef(text));
}

void closeFd(int &fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// The program to run: a path of the engine's own (resolved against the
// current folder), or a bare name the system finds through the PATH.
bool programPath(const char *name, std::string &native, bool &search)
{
    search = strchr(name, '/') == nullptr && !fileExists(name, true);
    if (search) {
        native = name;
        return *name != '\0';
    }
    return nativePath(name, native);
}

int spawn(const std::string &program, bool search, posix_spawn_file_actions_t *actions, pid_t &pid)
{
    char *argv[] = {const_cast<char *>(program.c_str()), nullptr};
    return search ? posix_spawnp(&pid, program.c_str(), actions, nullptr, argv, environ)
                  : posix_spawn(&pid, program.c_str(), actions, nullptr, argv, environ);
}

// Starts the program on its own: a short-lived middle process starts it,
// so that no child is left for the engine to reap.
void launchDetached(const std::string &program, bool search)
{
    pid_t middle = fork();
    if (middle == 0) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        pid_t pid;
        _exit(spawn(program, search, &actions, pid) == 0 ? 0 : 1);
    }
    if (middle > 0) {
        int status;
        while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

void setNonBlocking(int fd)
{
    int flags = fcntl(fd, F_GETFL);
    if (flags != -1)
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

bool makePipe(int ends[2])
{
    return pipe2(ends, O_CLOEXEC) == 0;
}

} // namespace

void startProcess(char *name, uint32_t mode, bool textMode)
{
    std::string program;
    bool search;
    if (!programPath(name, program, search) || (!search && !fileExists(name, true))) {
        setResult(mode == OM_NEITHER ? "no such program" : "error 2");
        delete[] name;
        return;
    }
    if (mode == OM_NEITHER) {
        launchDetached(program, search);
        delete[] name;
        return;
    }
    bool reads = mode == OM_READ || mode == OM_UPDATE;
    bool writes = mode != OM_READ;
    int toChild[2] = {-1, -1}, fromChild[2] = {-1, -1};
    if ((writes && !makePipe(toChild)) || (reads && !makePipe(fromChild))) {
        char text[32];
        snprintf(text, sizeof text, "error %d", errno);
        setResult(text);
        closeFd(toChild[0]), closeFd(toChild[1]), closeFd(fromChild[0]), closeFd(fromChild[1]);
        delete[] name;
        return;
    }
    // The child's standard input is the engine's pipe or nothing; its
    // standard output the engine's pipe or the engine's own output.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (writes)
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (reads)
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    fflush(stdout);
    pid_t pid = 0;
    int failure = spawn(program, search, &actions, pid);
    posix_spawn_file_actions_destroy(&actions);
    closeFd(toChild[0]);
    closeFd(fromChild[1]);
    if (failure != 0) {
        char text[32];
        snprintf(text, sizeof text, "error %d", failure);
        setResult(text);
        closeFd(toChild[1]);
        closeFd(fromChild[0]);
        delete[] name;
        return;
    }
    LRresult->clear(false);
    LRStreamEntry entry = {};
    entry.name = name;
    entry.mode = mode;
    entry.processId = pid;
    entry.textMode = textMode;
    if (reads) {
        setNonBlocking(fromChild[0]);
        entry.input = openStreamOnFile(fdopen(fromChild[0], "rb"));
    }
    if (writes)
        entry.output = openStreamOnFile(fdopen(toChild[1], "wb"));
    appendEntry(LRprocesses, LRnprocesses, entry);
}

namespace {

// Output collected in a text block that grows in place (realloc), doubling,
// so that output of any size is read with few copies. The fresh room of a
// large block has its pages mapped on a thread while the reads fill it.
struct OutputBlock {
    static constexpr size_t kMappedFrom = size_t(8) << 20;
    char *data = nullptr;
    size_t length = 0;
    size_t capacity = 0;
    LRPageMapper mapper;
    OutputBlock() = default;
    OutputBlock(const OutputBlock &) = delete;
    OutputBlock &operator=(const OutputBlock &) = delete;
    ~OutputBlock()
    {
        mapper.stop();
        freeTextBlock(data);
    }
    // Hands the bytes (at most 4 GB - 1 of them) to the context without a
    // copy.
    void giveTo(LRExecContext &ctxt)
    {
        mapper.stop();
        uint32_t n = uint32_t(std::min<size_t>(length, 0xFFFFFFFFu));
        uint32_t room = uint32_t(std::min<size_t>(capacity, 0xFFFFFFFFu));
        ctxt.adoptBuffer(data, room, n);
        data = nullptr;
        length = capacity = 0;
    }
    // Room for at least 64 KB more; false when memory runs out.
    bool makeRoom()
    {
        if (capacity - length >= 65536)
            return true;
        size_t grown = capacity < 262144 ? 262144 : capacity * 2;
        mapper.stop();
        char *bigger = resizeTextBlock(data, grown);
        if (bigger == nullptr)
            return false;
        data = bigger;
        capacity = grown;
        if (grown >= kMappedFrom)
            mapper.start(data + length, capacity - length);
        return true;
    }
};

// The shell's exchange: the command goes to its standard input while its
// output is collected, so that neither side can block the other.
struct ShellPipes {
    int input = -1;   // the shell's standard input
    int output = -1;  // its standard output and error
    std::string command;
    size_t written = 0;
};

// Reads what is waiting and writes what can be written; false at the end
// of the output.
bool exchange(ShellPipes &p, OutputBlock &out)
{
    while (true) {
        if (!out.makeRoom())
            return false;
        ssize_t n = read(p.output, out.data + out.length, out.capacity - out.length);
        if (n > 0) {
            out.length += size_t(n);
            out.mapper.filledTo(out.data + out.length);
            continue;
        }
        if (n == 0)
            return false;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        break;
    }
    if (p.input >= 0) {
        while (p.written < p.command.size()) {
            ssize_t n = write(p.input, p.command.data() + p.written, p.command.size() - p.written);
            if (n > 0) {
                p.written += size_t(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return true;
            break;
        }
        closeFd(p.input);
    }
    return true;
}

// Collects the output to its end; false when the user interrupted.
bool readShellOutput(ShellPipes &p, OutputBlock &out)
{
    while (exchange(p, out)) {
        pollfd fds[2] = {{p.output, POLLIN, 0}, {p.input, POLLOUT, 0}};
        int n = poll(fds, p.input >= 0 ? 2 : 1, 50);
        if (n > 0 || LRnoui)
            continue;
        if (!waitForPipe(p.output, 0.05))
            return false;
    }
    return true;
}

void killAndReap(int32_t pid)
{
    kill(pid, SIGKILL);
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

int runShellCommand(LRExecContext &ctxt)
{
    removeEndedProcesses();
    std::string command(ctxt.text.view());
    ShellPipes p;
    int toShell[2] = {-1, -1}, fromShell[2] = {-1, -1};
    nativeToUtf8(command, p.command);
    p.command += '\n';
    pid_t pid = -1;
    if (makePipe(toShell) && makePipe(fromShell)) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toShell[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromShell[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fromShell[1], 2);
        char *argv[] = {const_cast<char *>(LRshellcommand.c_str()), const_cast<char *>("-s"), nullptr};
        fflush(stdout);
        if (posix_spawn(&pid, LRshellcommand.c_str(), &actions, nullptr, argv, environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    closeFd(toShell[0]);
    closeFd(fromShell[1]);
    if (pid <= 0) {
        closeFd(toShell[1]);
        closeFd(fromShell[0]);
        LRexecerrors->add(E_SHELL_CANT_RUN, 0, 0, LRStringRef(command));
        return 2;
    }
    LRStreamEntry entry = {};
    entry.name = new char[6];
    memcpy(entry.name, "shell", 6);
    entry.mode = OM_NEITHER;
    entry.processId = pid;
    appendEntry(LRprocesses, LRnprocesses, entry);
    uint32_t index = LRnprocesses - 1;

    p.input = toShell[1];
    p.output = fromShell[0];
    setNonBlocking(p.input);
    setNonBlocking(p.output);
    // A larger pipe wakes the engine less often for large outputs.
    fcntl(p.output, F_SETPIPE_SZ, 1 << 20);
    OutputBlock out;
    bool complete = readShellOutput(p, out);
    closeFd(p.input);
    closeFd(p.output);
    if (!complete) {
        LRexecerrors->add(E_WAIT_INTERRUPTED, 0, 0, LRStringRef());
        killAndReap(pid);
        reapChildProcesses();
        return 2;
    }
    out.giveTo(ctxt);
    // The shell has closed its output; it gets a second to exit.
    for (int i = 0; i < 20 && processIsRunning(index); i++) {
        if (!waitForPipe(-1, 0.05)) {
            killAndReap(pid);
            reapChildProcesses();
            return 2;
        }
    }
    if (processIsRunning(index)) {
        killAndReap(pid);
        LRprocesses[index].processId = 0;
        LRprocesses[index].exitStatus = -1;
    }
    int32_t status = LRprocesses[index].exitStatus;
    if (status == 0) {
        LRresult->clear(false);
    } else {
        char digits[16];
        snprintf(digits, sizeof digits, "%d", int(status));
        setResult(digits);
    }
    return 0;
}

void reapChildProcesses()
{
    for (uint32_t i = 0; i < LRnprocesses; i++) {
        LRStreamEntry &entry = LRprocesses[i];
        if (entry.processId <= 0)
            continue;
        int status = 0;
        if (waitpid(entry.processId, &status, WNOHANG) == entry.processId) {
            // What the child wrote before it ended can still be read.
            if (entry.input != nullptr && entry.input->file != nullptr)
                clearerr(entry.input->file);
            entry.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            entry.processId = 0;
        }
    }
}

bool processIsRunning(uint32_t index)
{
    reapChildProcesses();
    return index < LRnprocesses && LRprocesses[index].processId > 0;
}

// Whether everything the process wrote has been read: a read has come to
// the end of its output.
static bool outputRead(LRStream *stream)
{
    return stream == nullptr || stream->file == nullptr || feof(stream->file) ||
           (stream->flags & LRStream::SF_AT_END);
}

void closeProcessStreams(uint32_t index)
{
    if (index >= LRnprocesses)
        return;
    LRStreamEntry &entry = LRprocesses[index];
    if (entry.output == entry.input)
        entry.output = nullptr;
    closeStream(entry.input);
    closeStream(entry.output);
    entry.mode = OM_NEITHER;
}

void removeEndedProcesses()
{
    reapChildProcesses();
    uint32_t i = 0;
    while (i < LRnprocesses) {
        LRStreamEntry &entry = LRprocesses[i];
        if (entry.processId != 0 || !outputRead(entry.input)) {
            i++;
            continue;
        }
        closeProcessStreams(i);
        removeEntry(LRprocesses, LRnprocesses, i);
    }
}

int signalProcess(int32_t processId, int signal)
{
    if (processId <= 0)
        return -1;
    return kill(pid_t(processId), signal);
}

int signalNumber(const std::string &name)
{
    const char *text = name.c_str();
    if (strncasecmp(text, "sig", 3) == 0)
        text += 3;
    for (int sig = 1; sig < NSIG; sig++) {
        const char *abbrev = sigabbrev_np(sig);
        if (abbrev != nullptr && strcasecmp(abbrev, text) == 0)
            return sig;
    }
    return 0;
}

void killAllProcesses()
{
    while (LRnprocesses > 0) {
        uint32_t last = LRnprocesses - 1;
        LRStreamEntry &entry = LRprocesses[last];
        bool hasStreams = entry.input != nullptr || entry.output != nullptr;
        closeProcessStreams(last);
        if (entry.processId > 0 && hasStreams)
            killAndReap(entry.processId);
        removeEntry(LRprocesses, LRnprocesses, last);
    }
}

void killChildProcessesFromSignal()
{
    for (uint32_t i = 0; i < LRnprocesses; i++)
        if (LRprocesses[i].processId > 0)
            kill(pid_t(LRprocesses[i].processId), SIGKILL);
}
