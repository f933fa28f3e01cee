#pragma once
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "common/record.h"
#include "record/filelayer.h"
#include "record/recordnames.h"

namespace melvora::record {

// The teacher's record is kept as plain files, one per pupil and machine,
// in one folder: each answer is one self-checking line (storedrecord.h),
// appended with O_APPEND and flushed to the disk with fsync before the
// outcome shows; the folder is flushed too when a file is made, so that the
// file itself survives a power loss. No database: SQLite's locking is not
// safe on network file systems, and a classroom shares its folder over one;
// with one file per pupil and machine, no two machines ever write one file,
// and a line cut short by a crash harms no other line.
//
// The record of one pupil on this machine. keep() stamps the event, hands
// the line to a writer thread and waits until it is on the disk, for at
// most `waitMs` (about a frame): a share that stops answering never holds
// the window longer, and the line is still written as soon as the disk lets
// it. The writer makes sure before and after each line that the file's name
// still leads to the file it holds open: a folder removed, moved, restored
// from a copy, or a file deleted, is made again and gets every line of this
// run it lacks. A folder that cannot be written, a full disk or a share that
// keeps a line waiting more than `stallMs` never stops the pupil: the
// problem is told through `onStatus` (from a thread of the record's own) in
// one line, and again once everything waiting is written. Lines the folder
// has still not taken when the program ends are left in `waitingFolder` (a
// local folder) and carried to the class folder at the next start.
class FileRecord final : public Record {
public:
    using Status = std::function<void(const std::string& text)>;
    struct Setup {
        int waitMs = 16;             // the most keep() waits for a line to be on the disk
        int stallMs = 2000;          // a line waiting this long: the share does not answer
        int retryMs = 3000;          // a line that failed is tried again this often
        int closingMs = 3000;        // the most the end waits for the writer, unless the share stalls
        std::string waitingFolder;   // empty: lines left at the end are only counted on stderr
        FileLayer* files = nullptr;  // null: the machine's own
    };
    FileRecord(std::string folder, std::string pupil, std::string machine, Status onStatus);
    FileRecord(std::string folder, std::string pupil, std::string machine, Status onStatus, Setup setup);
    ~FileRecord() override;  // writes what it can of the lines still waiting, leaves the rest locally
    FileRecord(const FileRecord&) = delete;
    FileRecord& operator=(const FileRecord&) = delete;

    void keep(const RecordEvent& event) override;
    // The same for a line already made; true when it was written in time.
    bool keepLine(std::string line);

    std::string path() const;     // the file written now
    std::size_t waiting() const;  // lines not yet in the file at its name
    bool stalled() const;         // the share kept a line waiting too long and has not caught up

private:
    // What the writer thread shares with the window's thread. It lives as
    // long as either: a writer stuck on a disk that no longer answers is
    // left behind when the program ends, and never holds the program up.
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread writer_;
    std::thread watcher_;  // tells a share that stops answering; never touches the disk
};

}  // namespace melvora::record
