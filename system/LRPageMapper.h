// Maps the pages of a stretch of memory on a thread of its own while the
// engine fills the stretch from the front (a process's output read into a
// growing block): the page faults and the copies then run side by side,
// and a copy out of a pipe takes no fault while it holds the pipe.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

class LRPageMapper {
public:
    LRPageMapper() = default;
    LRPageMapper(const LRPageMapper &) = delete;
    LRPageMapper &operator=(const LRPageMapper &) = delete;
    ~LRPageMapper() { stop(); }

    // Starts mapping the whole pages of [from, from + size), front first,
    // never more than a few megabytes past what filledTo last said (so
    // that room the bytes never reach takes no memory); what is mapped
    // already is left as it is and no byte is written. Does nothing where
    // the system cannot map pages without writing.
    void start(char *from, size_t size);
    // The bytes before `end` are written.
    void filledTo(const char *end) { filled.store(reinterpret_cast<uintptr_t>(end), std::memory_order_relaxed); }
    // Ends the mapping and waits for the thread: before the memory moves
    // or is freed.
    void stop();

private:
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::atomic<uintptr_t> filled{0};
};
