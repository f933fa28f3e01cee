/*
 * Passes file calls on to the machine's own layer, most of them through a gate that compares the
 * call's path with a frozen prefix. Calls that carry only a descriptor find their path in a map
 * which `open` fills and `close` empties. A test steers the gate from another thread: `freeze`
 * holds matching calls, `thaw` releases them with or without an error. One mutex guards the shared
 * settings but is let go before the real call, so a slow disk blocks no other thread.
 * `syncFolder`, `close` and `files` pass no gate and go on even while frozen.
 */
#pragma once
// A disk for the record's writer that counts its flushes, cuts a write
// short, fails, or stops answering, over the machine's own files.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "record/filelayer.h"

namespace melvora::record {

class FakeFiles final : public FileLayer {
public:
    // Counted inside the gate: a call turned back by a `thaw` error adds nothing, one that fails
    // on the real disk does.
    std::atomic<int> syncs = 0;
    std::atomic<int> writes = 0;

    // The next write under `under` takes only `bytes` bytes.
    void cutNextWrite(std::size_t bytes) {
        // Holds for whichever file is written next, and is used up by that write even when it is
        // shorter than `bytes`.
        std::lock_guard lock(mutex_);
        cut_ = bytes;
    }
    // Every call under `under` waits until thaw(); thawed with an error, the
    // calls waiting and those after fail with it (the share gone for good).
    void freeze(std::string under) {
        std::lock_guard lock(mutex_);
        // A second copy, because `thaw` clears `frozen_` while the error must still know which
        // paths it applies to. It has to be taken before the move below.
        failUnder_ = under;
        frozen_ = std::move(under);
    }
    void thaw(int error = 0) {
        std::lock_guard lock(mutex_);
        frozen_.clear();
        // Set under the same lock that clears `frozen_`, so a woken call sees both changes. After
        // thaw(5) a waiting `open` returns 5 and a waiting `write` -5; the error stays until the
        // next `thaw`.
        failing_ = error;
        changed_.notify_all();
    }
    // Includes the calls held by a freeze, so a test can see that one has arrived; a `rename`
    // counts twice once it is past its first gate.
    int inside() const { return inside_; }  // calls under way
    // The next file opened under `under` freezes it, before the open.
    void freezeOnOpen(std::string under) {
        std::lock_guard lock(mutex_);
        freezeOnOpen_ = std::move(under);
    }
    // Runs once, right after the next write has reached the file.
    void afterNextWrite(std::function<void()> then) {
        std::lock_guard lock(mutex_);
        afterWrite_ = std::move(then);
    }

    int makeFolder(const std::string& path) override {
        return gate(path, [&] { return real().makeFolder(path); });
    }
    int identify(const std::string& path, FileId& id, bool& isFolder) override {
        return gate(path, [&] { return real().identify(path, id, isFolder); });
    }
    int open(const std::string& path, bool create, int& fd, bool& made) override {
        {
            std::lock_guard lock(mutex_);
            // The empty check comes first because every path starts with the empty string.
            if (!freezeOnOpen_.empty() && path.starts_with(freezeOnOpen_)) {
                failUnder_ = freezeOnOpen_;
                frozen_ = std::move(freezeOnOpen_);
                // A moved-from string may hold anything; clearing it makes the freeze happen once.
                freezeOnOpen_.clear();
            }
        }
        return gate(path, [&] {
            const int error = real().open(path, create, fd, made);
            if (error == 0) {
                std::lock_guard lock(mutex_);
                paths_[fd] = path;
            }
            return error;
        });
    }
    int identifyOpen(int fd, FileId& id, std::int64_t& size) override {
        return gate(pathOf(fd), [&] { return real().identifyOpen(fd, id, size); });
    }
    long readAt(int fd, std::int64_t at, char* into, std::size_t count) override {
        return gateLong(pathOf(fd), [&] { return real().readAt(fd, at, into, count); });
    }
    long write(int fd, std::string_view bytes) override {
        return gateLong(pathOf(fd), [&]() -> long {
            ++writes;
            std::size_t cut;
            {
                std::lock_guard lock(mutex_);
                cut = cut_;
                // Back to `npos`, which no length reaches, so the following writes go out whole.
                cut_ = std::string::npos;
            }
            // With a cut of 10, a line of 40 bytes hands its first 10 to the disk, and the caller
            // gets the short count.
            const long n = real().write(fd, cut < bytes.size() ? bytes.substr(0, cut) : bytes);
            std::function<void()> then;
            {
                std::lock_guard lock(mutex_);
                then = std::move(afterWrite_);
                afterWrite_ = nullptr;
            }
            // Called without the mutex, so that `then` may itself call `freeze` or `thaw`, which
            // would otherwise lock up.
            if (then) then();
            return n;
        });
    }
    int sync(int fd) override {
        return gate(pathOf(fd), [&] {
            ++syncs;
            return real().sync(fd);
        });
    }
    void syncFolder(const std::string& path) override { real().syncFolder(path); }
    void close(int fd) override {
        {
            std::lock_guard lock(mutex_);
            // Forgotten before the real close: afterwards the system may give the same number to
            // another thread's `open`, whose new entry would be erased.
            paths_.erase(fd);
        }
        real().close(fd);
    }
    int remove(const std::string& path) override {
        return gate(path, [&] { return real().remove(path); });
    }
    int rename(const std::string& from, const std::string& to) override {
        // Either end of the move can hold it up or fail it; `from` is asked first.
        return gate(from, [&] { return gate(to, [&] { return real().rename(from, to); }); });
    }
    std::vector<std::string> files(const std::string& folder) override { return real().files(folder); }

private:
    static FileLayer& real() { return machineFiles(); }
    std::string pathOf(int fd) {
        std::lock_guard lock(mutex_);
        // A descriptor not in the map gives an empty path, which no non-empty frozen prefix
        // matches.
        return paths_[fd];
    }
    // 0 to go on, or the error to fail with.
    int enter(const std::string& path) {
        std::unique_lock lock(mutex_);
        ++inside_;
        // A plain text prefix, not a folder match: "/a/b" also holds "/a/bc".
        changed_.wait(lock, [&] { return frozen_.empty() || !path.starts_with(frozen_); });
        if (failing_ != 0 && path.starts_with(failUnder_)) return failing_;
        return 0;
    }
    template <class F>
    int gate(const std::string& path, F f) {
        const int error = enter(path);
        const int result = error ? error : f();
        --inside_;
        return result;
    }
    template <class F>
    long gateLong(const std::string& path, F f) {
        const int error = enter(path);
        // Byte counts are zero or more, so an error travels as its negative, where `gate` returns
        // it as it is.
        const long result = error ? -error : f();
        --inside_;
        return result;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<int, std::string> paths_;
    std::string frozen_;
    std::string failUnder_;
    int failing_ = 0;
    std::size_t cut_ = std::string::npos;
    std::string freezeOnOpen_;
    std::function<void()> afterWrite_;
    // Atomic because the gates lower it, and `inside()` reads it, without the mutex.
    std::atomic<int> inside_ = 0;
};

}  // namespace melvora::record
