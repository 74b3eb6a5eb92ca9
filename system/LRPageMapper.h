// Maps the pages of a stretch of memory on a thread of its own while the
// engine fills the stretch from the front (a process's output read into a
// growing block): the page faults and the copies then run side by side,
// and a copy out of a pipe takes no fault while it holds the pipe.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

class LRPageMapper {
public:
    LRPageMapper() = default;
    LRPageMapper(const LRPageMapper &) = delete;
    LRPageMapper &operator=(const LRPageMapper &) = delete;
    ~LRPageMapper() { stop(); }

    // Starts mapping the whole pages of [from, from + size), front first;
    // what is mapped already is left as it is and no byte is written.
    // Does nothing where the system cannot map pages without writing.
    void start(char *from, size_t size);
    // Ends the mapping and waits for the thread: before the memory moves
    // or is freed.
    void stop();

private:
    std::thread thread;
    std::atomic<bool> stopping{false};
};
