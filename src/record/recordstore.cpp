#include "record/recordstore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "record/recordline.h"

namespace melvora::record {

namespace {

// The length of a well-formed UTF-8 sequence of a letter beyond ASCII at
// `at`, or 0.
std::size_t utf8Length(const std::string& s, std::size_t at) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(at);
    std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || at + n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((b(at + i) & 0xC0) != 0x80) return 0;
    // U+0080..U+00BF are controls and signs, not letters.
    if (c == 0xC2) return 0;
    return n;
}

std::string encoded(const std::string& name) {
    static constexpr std::size_t longest = 80;  // bytes of the name kept in the file's name
    std::string out;
    for (std::size_t i = 0; i < name.size() && out.size() < longest;) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_') {
            out += name[i++];
            continue;
        }
        if (const std::size_t n = utf8Length(name, i)) {
            out.append(name, i, n);
            i += n;
            continue;
        }
        char buf[4];
        std::snprintf(buf, sizeof buf, "%%%02X", c);
        out += buf;
        ++i;
    }
    return out.empty() ? "%" : out;
}

// What went wrong, as the teacher reads it.
std::string reason(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "permesso negato";
        case ENOSPC:
        case EDQUOT:
            return "disco pieno";
        case EROFS:
            return "disco di sola lettura";
        case ENOENT:
            return "la cartella non esiste";
        case ENOTDIR:
            return "nel percorso c'\u00e8 un file al posto di una cartella";
        case EIO:
            return "errore del disco";
        default:
            return "errore " + std::to_string(error);
    }
}

// mkdir -p, the folders made as the user's umask allows.
int makeFolders(const std::string& folder) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return errno;
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

void syncFolder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

}  // namespace

std::string fileName(const std::string& pupil, const std::string& machine) {
    return encoded(pupil) + "@" + encoded(machine) + std::string(fileSuffix);
}

std::string defaultFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/melvora";
    return std::string(home && home[0] == '/' ? home : "") + "/.local/share/melvora";
}

std::string loginName() {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "alunno";
}

std::string machineName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || !*name) return "macchina";
    return name;
}

struct FileRecord::Shared {
    Shared(std::string folder, std::string pupil, std::string machine, Problem onProblem, int waitMs)
        : folder(std::move(folder)),
          pupil(std::move(pupil)),
          machine(std::move(machine)),
          path(this->folder + "/" + fileName(this->pupil, this->machine)),
          session(std::to_string(::getpid()) + "." + std::to_string(std::time(nullptr))),
          onProblem(std::move(onProblem)),
          waitMs(waitMs) {}

    void run();
    bool writeOne(const std::string& line);
    bool openFile();
    void problem(const std::string& what, int error);

    const std::string folder;
    const std::string pupil;
    const std::string machine;
    const std::string path;
    const std::string session;
    const Problem onProblem;
    const int waitMs;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<std::string> queue;
    std::uint64_t queued = 0;   // lines handed over, ever
    std::uint64_t written = 0;  // lines on the disk, ever, in the order handed over
    bool stopping = false;
    bool finished = false;  // the writer has ended
    bool retry = false;     // a line failed: the next hand-over tries again
    bool stalled = false;   // the disk kept an answer waiting too long, and has not caught up
    bool told = false;      // the problem is told once

    // Touched by the writer thread only.
    int fd = -1;
    bool lineOpen = false;  // the file ends inside a line cut short
};

FileRecord::FileRecord(std::string folder, std::string pupil, std::string machine, Problem onProblem,
                       int waitMs)
    : shared_(std::make_shared<Shared>(std::move(folder), std::move(pupil), std::move(machine),
                                       std::move(onProblem), waitMs)),
      writer_([shared = shared_] { shared->run(); }) {}

FileRecord::~FileRecord() {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    s.stopping = true;
    s.wake.notify_all();
    // What is still waiting is written if the disk takes it soon; a disk
    // that does not answer is not waited for at the program's end.
    const bool ended = s.done.wait_for(lock, std::chrono::seconds(3), [&] { return s.finished; });
    // The program ends with answers the folder never took: the teacher is told how many.
    if (!s.queue.empty())
        std::fprintf(stderr, "melvora: Registro: %zu righe non salvate in %s.\n", s.queue.size(),
                     s.path.c_str());
    lock.unlock();
    if (ended)
        writer_.join();
    else
        writer_.detach();
}

const std::string& FileRecord::path() const {
    return shared_->path;
}

void FileRecord::keep(const RecordEvent& event) {
    const Shared& s = *shared_;
    keepLine(formatLine({isoTimeNow(), s.pupil, s.machine, s.session, event}));
}

bool FileRecord::keepLine(std::string line) {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    s.queue.push_back(std::move(line));
    const std::uint64_t mine = ++s.queued;
    s.retry = false;
    s.wake.notify_all();
    // A disk that has already kept one answer waiting too long is not waited
    // for again until it has caught up: the window must not stall answer
    // after answer.
    const auto wait = std::chrono::milliseconds(s.stalled ? 0 : s.waitMs);
    const bool inTime = s.done.wait_for(lock, wait, [&] { return s.written >= mine || s.retry; });
    const bool written = s.written >= mine;
    if (!inTime) s.stalled = true;
    lock.unlock();
    if (!inTime) s.problem("il disco non risponde", ETIMEDOUT);
    return written;
}

std::size_t FileRecord::waiting() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->queue.size();
}

void FileRecord::Shared::run() {
    // The folder and the file are made at once, so that a folder that cannot
    // be written is told at the start, before the pupil's first answer.
    openFile();
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [&] { return stopping || (!queue.empty() && !retry); });
        if (queue.empty() || (stopping && retry)) {
            if (stopping) break;
            continue;
        }
        // The line is written outside the lock, so that the window's thread
        // can hand over the next one meanwhile; it leaves the queue only
        // once it is on the disk.
        const std::string line = queue.front();
        lock.unlock();
        const bool ok = writeOne(line);
        lock.lock();
        if (ok) {
            queue.pop_front();
            ++written;
            if (queue.empty()) stalled = false;
        } else {
            retry = true;  // until the next hand-over
        }
        done.notify_all();
    }
    if (fd >= 0) ::close(fd);
    fd = -1;
    finished = true;
    done.notify_all();
}

bool FileRecord::Shared::openFile() {
    if (fd >= 0) return true;
    if (const int error = makeFolders(folder)) {
        problem("non riesco a creare la cartella " + folder, error);
        return false;
    }
    int made = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (made >= 0) {
        syncFolder(folder);  // the new file's name is on the disk too
    } else if (errno == EEXIST) {
        made = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    }
    if (made < 0) {
        problem("non riesco a scrivere in " + path, errno);
        return false;
    }
    // A file that ends inside a line (a crash, a power loss, a full disk)
    // gets a line feed before the next line, which so stays whole.
    struct stat st {};
    char last = '\n';
    if (::fstat(made, &st) == 0 && st.st_size > 0) {
        if (::pread(made, &last, 1, st.st_size - 1) != 1) last = '\n';
    }
    lineOpen = last != '\n';
    fd = made;
    return true;
}

bool FileRecord::Shared::writeOne(const std::string& line) {
    if (!openFile()) return false;
    const std::string bytes = lineOpen ? "\n" + line : line;
    // One write per line: appends on a local disk never interleave, and
    // each machine has its own file on a shared one.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n != static_cast<ssize_t>(bytes.size())) {
        const int error = n < 0 ? errno : ENOSPC;
        if (n > 0) lineOpen = true;  // the part written is a line cut short
        problem("non riesco a scrivere in " + path, error);
        return false;
    }
    lineOpen = false;
    if (::fsync(fd) != 0) {
        // Written, but perhaps not kept: writing it again could make it twice.
        problem("non riesco a salvare su disco " + path, errno);
    }
    return true;
}

void FileRecord::Shared::problem(const std::string& what, int error) {
    {
        std::lock_guard lock(mutex);
        if (told) return;
        told = true;
    }
    const std::string text = "Registro: " + what + " (" + reason(error) +
                             "). L'esercizio continua; le risposte non salvate restano in memoria.";
    std::fprintf(stderr, "melvora: %s\n", text.c_str());
    if (onProblem) onProblem(text);
}

}  // namespace melvora::record
