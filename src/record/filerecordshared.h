#pragma once
// What the record's writer thread and the window's thread share: the private
// half of FileRecord, for its own files only.
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "record/filerecord.h"
#include "record/storedrecord.h"

namespace melvora::record {

using Clock = std::chrono::steady_clock;

struct FileRecord::Shared {
    Shared(std::string folder, std::string pupil, std::string machine, Status onStatus, Setup setup)
        : folder(std::move(folder)),
          pupil(std::move(pupil)),
          machine(std::move(machine)),
          year(schoolYearOf(isoTimeNow())),
          path(this->folder + "/" + fileName(this->pupil, this->machine, year)),
          session(std::to_string(::getpid()) + "." + std::to_string(std::time(nullptr))),
          onStatus(std::move(onStatus)),
          setup(std::move(setup)),
          files(this->setup.files ? *this->setup.files : machineFiles()) {}

    void run();
    void watch();
    bool writeOne(const std::string& line);
    bool followYear(const std::string& line);
    bool linked();
    bool relinkFile();
    bool openFile();
    void carryWaiting(bool onlyOwn = false);
    bool carryFile(const std::string& path, std::size_t& carried);
    void leaveWaiting(const std::vector<std::string>& lines);
    void keepLocally(const std::vector<std::string>& lines);
    void settleLocally();
    std::string localFolder() const { return waitingFolderOf(setup.waitingFolder, folder); }
    std::string localPath() const { return localFolder() + "/" + fileName(pupil, machine); }
    void problem(const std::string& what, int error);
    void problem(const std::string& what, const std::string& why);
    void tell(const std::string& text);

    const std::string folder;
    const std::string pupil;
    const std::string machine;
    // The file written now: this pupil's on this machine for the school
    // year of the line written last. Changed by the writer only, under
    // `mutex`; read by the other threads under it.
    std::string year;
    std::string path;
    const std::string session;
    const Status onStatus;
    const Setup setup;
    FileLayer& files;

    struct Pending {
        std::string line;
        Clock::time_point handed;
    };
    mutable std::mutex mutex;
    std::condition_variable wake;     // the writer: a line, or the end
    std::condition_variable done;     // the window's thread: a line written, or failed
    std::condition_variable watched;  // the watcher: a line handed over, or the end
    std::deque<Pending> queue;
    std::vector<std::string> kept;  // this run's lines written, for a file found replaced
    std::uint64_t queued = 0;       // lines handed over, ever
    std::uint64_t written = 0;      // lines on the disk, ever, in the order handed over
    bool stopping = false;
    bool finished = false;  // the writer has ended
    bool failing = false;   // the last try failed: tried again with the next hand-over, or later
    bool handed = false;    // a line was handed over since the last try
    bool relink = false;    // the file at the name must be given this run's lines it lacks
    bool stalled = false;   // the disk kept an answer waiting too long, and has not caught up
    bool troubled = false;  // a problem was told and everything has not been written since
    bool stallTold = false;
    bool keptLocally = false;  // lines of this run were copied to this computer since all was written

    // This computer's copy of the lines the class folder has not taken yet:
    // written by the window's thread as each answer shows, taken away by
    // the writer once the folder has them all. Never held with `mutex`
    // taken after it by the window's thread.
    std::mutex localMutex;
    bool localTold = false;  // under localMutex

    // Touched by the writer thread only.
    int fd = -1;
    FileId openId;
    bool lineOpen = false;  // the file ends inside a line cut short
    bool openedOnce = false;
    bool endChecked = false;  // the file at the name was checked once the end came
};

}  // namespace melvora::record
