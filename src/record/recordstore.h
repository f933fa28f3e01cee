#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "common/record.h"

namespace melvora::record {

// The teacher's record is kept as plain files, one per pupil and machine,
// in one folder: each answer is one self-checking line (recordline.h),
// appended with O_APPEND and flushed to the disk with fsync before the
// outcome shows; the folder is flushed too when a file is made, so that the
// file itself survives a power loss. No database: SQLite's locking is not
// safe on network file systems, and a classroom shares its folder over one;
// with one file per pupil and machine, no two machines ever write one file,
// and a line cut short by a crash harms no other line.

// The file's name of the pupil on the machine: every byte but letters,
// digits, '-', '_' and those of well-formed UTF-8 letters is written as
// %XX, so no name can make a path (no '/', no "..", no control bytes), and
// two names never share a file.
std::string fileName(const std::string& pupil, const std::string& machine);
inline constexpr std::string_view fileSuffix = ".registro";

// The folder `registro=sì` stands for: $XDG_DATA_HOME/melvora, by default
// ~/.local/share/melvora. Null stands for an unset variable.
std::string defaultFolder(const char* xdgDataHome, const char* home);
// The login name, and this machine's name.
std::string loginName();
std::string machineName();

// The record of one pupil on this machine. keep() stamps the event, hands
// the line to a writer thread and waits until it is on the disk, for at
// most `waitMs`: a disk that slow is a problem, reported, and the line is
// still written as soon as the disk lets it. A folder that cannot be
// written, or a full disk, never stops the pupil: the problem is told once
// through `onProblem` (from the writer thread), the lines not yet written
// stay in memory and are tried again with the next answer.
class FileRecord final : public Record {
public:
    using Problem = std::function<void(const std::string& text)>;
    FileRecord(std::string folder, std::string pupil, std::string machine, Problem onProblem,
               int waitMs = 2000);
    ~FileRecord() override;  // writes what it can of the lines still waiting
    FileRecord(const FileRecord&) = delete;
    FileRecord& operator=(const FileRecord&) = delete;

    void keep(const RecordEvent& event) override;
    // The same for a line already made; true when it was written in time.
    bool keepLine(std::string line);

    const std::string& path() const;
    std::size_t waiting() const;  // lines not yet on the disk

private:
    // What the writer thread shares with the window's thread. It lives as
    // long as either: a writer stuck on a disk that no longer answers is
    // left behind when the program ends, and never holds the program up.
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread writer_;
};

}  // namespace melvora::record
