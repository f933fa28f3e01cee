#include "record/filerecord.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>

#include "record/filerecordshared.h"
#include "record/storedrecord.h"

namespace melvora::record {

FileRecord::FileRecord(std::string folder, std::string pupil, std::string machine, Status onStatus)
    : FileRecord(std::move(folder), std::move(pupil), std::move(machine), std::move(onStatus), Setup{}) {}

FileRecord::FileRecord(std::string folder, std::string pupil, std::string machine, Status onStatus,
                       Setup setup)
    : shared_(std::make_shared<Shared>(std::move(folder), std::move(pupil), std::move(machine),
                                       std::move(onStatus), std::move(setup))),
      writer_([shared = shared_] { shared->run(); }),
      watcher_([shared = shared_] { shared->watch(); }) {}

FileRecord::~FileRecord() {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    s.stopping = true;
    s.wake.notify_all();
    s.watched.notify_all();
    // What is still waiting is written if the disk takes it soon; a share
    // that has stopped answering is hardly waited for at the program's end.
    const auto wait = std::chrono::milliseconds(s.stallTold ? 100 : s.setup.closingMs);
    const bool ended = s.done.wait_for(lock, wait, [&] { return s.finished; });
    // A writer still at work may be giving a file found replaced the lines
    // it lacks: every line of the run is left, and the next start carries
    // those the file does not hold.
    std::vector<std::string> left;
    if (s.relink || !ended) left = s.kept;
    for (const Shared::Pending& p : s.queue) left.push_back(p.line);
    lock.unlock();
    watcher_.join();
    if (!left.empty()) s.leaveWaiting(left);
    if (ended)
        writer_.join();
    else
        writer_.detach();
}

std::string FileRecord::path() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->path;
}

void FileRecord::keep(const RecordEvent& event) {
    const Shared& s = *shared_;
    keepLine(formatLine({isoTimeNow(), s.pupil, s.machine, s.session, event}));
}

bool FileRecord::keepLine(std::string line) {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    s.queue.push_back({std::move(line), Clock::now()});
    const std::uint64_t mine = ++s.queued;
    s.failing = false;
    s.handed = true;
    s.wake.notify_all();
    s.watched.notify_all();
    // A disk that has already kept one answer waiting is not waited for
    // again until it has caught up: the window must not stall answer after
    // answer.
    const auto wait = std::chrono::milliseconds(s.stalled ? 0 : s.setup.waitMs);
    const bool inTime = s.done.wait_for(lock, wait, [&] { return s.written >= mine || s.failing; });
    if (!inTime) s.stalled = true;
    if (s.written >= mine) return true;
    if (s.setup.waitingFolder.empty()) return false;
    // The class folder has not taken the answer as its outcome shows: it is
    // put on this computer's disk at once, with every other line the folder
    // may still lack, so that a kill or a power cut in the stall loses none.
    std::vector<std::string> lines;
    if (s.relink) lines = s.kept;
    for (const Shared::Pending& p : s.queue) lines.push_back(p.line);
    lock.unlock();
    s.keepLocally(lines);
    return false;
}

std::size_t FileRecord::waiting() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->queue.size() + (shared_->relink ? shared_->kept.size() : 0);
}

bool FileRecord::stalled() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->stalled;
}

void FileRecord::Shared::run() {
    carryWaiting();
    // The folder and the file are made at once, so that a folder that cannot
    // be written is told at the start, before the pupil's first answer.
    openFile();
    std::unique_lock lock(mutex);
    while (true) {
        const auto ready = [&] {
            return stopping || handed || (!failing && (!queue.empty() || relink || keptLocally));
        };
        if (failing)
            wake.wait_for(lock, std::chrono::milliseconds(setup.retryMs), ready);
        else
            wake.wait(lock, ready);
        if (stopping && !failing && queue.empty() && !relink && !endChecked) {
            // The file may have been replaced since the last line: before
            // the end, the file at the name gets every line it lacks.
            endChecked = true;
            lock.unlock();
            const bool ok = linked();
            lock.lock();
            failing = !ok;
            done.notify_all();
        }
        if (stopping && (failing || (queue.empty() && !relink))) break;
        handed = false;
        bool ok = true;
        if (keptLocally && queue.empty() && !relink) {
            // Everything is in the class folder: this computer's copy goes.
            lock.unlock();
            settleLocally();
            lock.lock();
            continue;
        }
        if (relink || queue.empty()) {
            lock.unlock();
            ok = relinkFile();
            lock.lock();
        } else {
            // The line is written outside the lock, so that the window's
            // thread can hand over the next one meanwhile; it leaves the
            // queue only once it is on the disk.
            const std::string line = queue.front().line;
            lock.unlock();
            ok = writeOne(line);
            lock.lock();
            if (ok) {
                queue.pop_front();
                ++written;
            }
        }
        failing = !ok;
        const bool allWritten = ok && queue.empty() && !relink;
        if (allWritten) stalled = false;
        done.notify_all();
        if (allWritten && troubled) {
            troubled = false;
            stallTold = false;
            lock.unlock();
            tell("Registro: tutte le risposte sono salvate in " + folder + ".");
            lock.lock();
        }
    }
    if (fd >= 0) files.close(fd);
    fd = -1;
    finished = true;
    done.notify_all();
}

void FileRecord::Shared::watch() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (queue.empty() || stallTold) {
            watched.wait(lock);
            continue;
        }
        const auto due = queue.front().handed + std::chrono::milliseconds(setup.stallMs);
        if (Clock::now() < due) {
            watched.wait_until(lock, due);
            continue;
        }
        stalled = true;
        stallTold = true;
        lock.unlock();
        problem("la cartella " + folder + " non risponde",
                "nessuna risposta da pi\u00f9 di " + std::to_string((setup.stallMs + 999) / 1000) +
                    (setup.stallMs > 1000 ? " secondi" : " secondo"));
        lock.lock();
    }
}

bool FileRecord::Shared::openFile() {
    if (fd >= 0) return true;
    // Only the record's own folder is made again once it was there: a parent
    // gone too is a share not mounted, not a folder to make.
    if (const int error = openedOnce ? files.makeFolder(folder) : makeFolders(files, folder)) {
        if (openedOnce && error == ENOENT)
            problem("la cartella " + folder + " non c'\u00e8 pi\u00f9",
                    "manca anche la cartella che la conteneva");
        else
            problem("non riesco a creare la cartella " + folder, error);
        return false;
    }
    int made = -1;
    bool isNew = false;
    if (const int error = files.open(path, true, made, isNew)) {
        problem("non riesco a scrivere nella cartella " + folder, error);
        return false;
    }
    if (isNew) files.syncFolder(folder);  // the new file's name is on the disk too
    // A file that ends inside a line (a crash, a power loss, a full disk)
    // gets a line feed before the next line, which so stays whole.
    std::int64_t size = 0;
    char last = '\n';
    if (const int error = files.identifyOpen(made, openId, size)) {
        files.close(made);
        problem("non riesco a scrivere nella cartella " + folder, error);
        return false;
    }
    if (size > 0 && files.readAt(made, size - 1, &last, 1) != 1) last = '\n';
    lineOpen = last != '\n';
    fd = made;
    openedOnce = true;
    return true;
}

// Whether the file's name still leads to the open file; when it does not
// (the folder or the file removed, moved, replaced), the file at the name is
// opened, made if need be, and given this run's lines it lacks.
bool FileRecord::Shared::linked() {
    if (fd >= 0) {
        FileId id;
        bool isFolder = false;
        const int error = files.identify(path, id, isFolder);
        if (error == 0 && id == openId) return relinkFile();
        if (error != 0 && error != ENOENT && error != ENOTDIR && error != ESTALE) {
            problem("non riesco a raggiungere la cartella " + folder, error);
            return false;
        }
        files.close(fd);
        fd = -1;
        std::lock_guard lock(mutex);
        relink = true;
    }
    return relinkFile();
}

// Gives the file at the name this run's lines it lacks, when it must.
bool FileRecord::Shared::relinkFile() {
    if (!openFile()) return false;
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex);
        if (!relink) return true;
        lines = kept;
    }
    std::size_t added = 0;
    if (const int error = appendMissing(files, fd, lines, added)) {
        // Opened again, the file's end says whether a line was cut short.
        files.close(fd);
        fd = -1;
        problem("non riesco a scrivere nella cartella " + folder, error);
        return false;
    }
    if (added > 0)
        std::fprintf(stderr,
                     "melvora: Registro: %s era stato tolto o sostituito: %zu righe scritte di nuovo.\n",
                     path.c_str(), added);
    std::lock_guard lock(mutex);
    relink = false;
    return true;
}

// A line of another school year than the file's (a lesson across the night
// to 1 September) goes to that year's file: no line of a year lands in the
// file of another, which may be erased whole.
bool FileRecord::Shared::followYear(const std::string& line) {
    const std::string lineYear = line.size() > 24 ? schoolYearOf(std::string_view(line).substr(14, 10)) : "";
    if (lineYear.empty() || lineYear == year) return true;
    // The year's file gets first every line it lacks, if it was replaced.
    bool behind = false;
    {
        std::lock_guard lock(mutex);
        behind = relink;
    }
    if (behind && !relinkFile()) return false;
    if (fd >= 0) files.close(fd);
    fd = -1;
    lineOpen = false;
    std::lock_guard lock(mutex);
    year = lineYear;
    path = folder + "/" + fileName(pupil, machine, year);
    kept.clear();  // the lines of the other year are in the other file
    return true;
}

bool FileRecord::Shared::writeOne(const std::string& line) {
    if (!followYear(line) || !linked()) return false;
    const std::string bytes = lineOpen ? "\n" + line : line;
    // One write per line: appends on a local disk never interleave, and
    // each machine has its own file on a shared one.
    const long n = files.write(fd, bytes);
    if (n != static_cast<long>(bytes.size())) {
        if (n > 0) lineOpen = true;  // the part written is a line cut short
        problem("non riesco a scrivere nella cartella " + folder, n < 0 ? static_cast<int>(-n) : ENOSPC);
        return false;
    }
    lineOpen = false;
    // A file that cannot be flushed at all (EINVAL: a pipe, some network
    // file systems) is as kept as it will ever be.
    int synced = files.sync(fd);
    if (synced == EINVAL) synced = 0;
    // The name may have been taken away while the line was written: the
    // file at the name then gets it, with every other line it lacks.
    FileId id;
    bool isFolder = false;
    const bool still = files.identify(path, id, isFolder) == 0 && id == openId;
    if (!still) {
        files.close(fd);
        fd = -1;
    }
    {
        std::lock_guard lock(mutex);
        kept.push_back(line);
        // Written, but perhaps not kept: the file is read back before the
        // next line and given it again only if it lacks it.
        if (synced != 0 || !still) relink = true;
    }
    if (synced != 0) problem("non riesco a salvare sul disco nella cartella " + folder, synced);
    return true;
}

void FileRecord::Shared::problem(const std::string& what, int error) {
    problem(what, errorText(error));
}

void FileRecord::Shared::problem(const std::string& what, const std::string& why) {
    {
        std::lock_guard lock(mutex);
        if (troubled) return;
        troubled = true;
    }
    tell("Registro: " + what + " (" + why +
         "): le risposte restano in memoria e saranno salvate appena possibile.");
}

void FileRecord::Shared::tell(const std::string& text) {
    std::fprintf(stderr, "melvora: %s\n", text.c_str());
    if (onStatus) onStatus(text);
}

}  // namespace melvora::record
