#pragma once
// The phrase log: when MELVORA_SOUND_LOG names a file, the voice (in the
// program) and the sound process append to it what happens to each phrase,
// by the phrase's number, which is the same from the voice to the sound
// process: asked for, synthesised, sent, its first sample handed to the
// sound server, and how it ended. Every line starts with the monotonic clock
// in seconds, the clock other processes on the machine read too, so that a
// recording of the sound can be laid beside it. Off (the variable unset or
// empty) it costs one test of a flag.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace melvora {

class PhraseLog {
public:
    static PhraseLog& instance() {
        static PhraseLog log;
        return log;
    }

    bool on() const { return fd_ >= 0; }

    // One line, written with one call: lines of the two processes never mix.
    [[gnu::format(printf, 2, 3)]] void line(const char* format, ...) const {
        if (fd_ < 0) return;
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        char text[512];
        int used = std::snprintf(text, sizeof text, "%lld.%06ld %s ", static_cast<long long>(now.tv_sec),
                                 now.tv_nsec / 1000, who_);
        if (used < 0) return;
        va_list args;
        va_start(args, format);
        const int more =
            std::vsnprintf(text + used, sizeof text - static_cast<size_t>(used) - 1, format, args);
        va_end(args);
        if (more < 0) return;
        used = std::min<int>(used + more, static_cast<int>(sizeof text) - 2);
        text[used++] = '\n';
        [[maybe_unused]] const ssize_t n = ::write(fd_, text, static_cast<size_t>(used));
    }

private:
    PhraseLog() {
        const char* path = std::getenv("MELVORA_SOUND_LOG");
        if (!path || !*path) return;
        fd_ = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        char exe[64] = {};
        const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
        const char* name = n > 0 ? exe : "";
        for (const char* p = name; *p; ++p)
            if (*p == '/') name = p + 1;
        std::snprintf(who_, sizeof who_, "%s", *name ? name : "?");
    }
    ~PhraseLog() {
        if (fd_ >= 0) ::close(fd_);
    }

    int fd_ = -1;
    char who_[32] = {};
};

}  // namespace melvora
