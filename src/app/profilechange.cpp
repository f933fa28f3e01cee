#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>

#include "app/profiles.h"
#include "app/profiletext.h"
#include "common/foldermodes.h"

namespace melvora::profiles {

namespace {

// A save takes a fraction of a second: a lock older than this was left by a
// machine that stopped or lost the share half-way.
constexpr std::time_t staleAfterSeconds = 10;
constexpr auto retryEvery = std::chrono::milliseconds(25);
constexpr int triesForTheLock = 80;  // two seconds
constexpr int triesForTheValue = 3;

std::string nameOf(std::string_view pupil) {
    return "\"" + settings::printable(pupil) + "\"";
}

class ProfileLock {
public:
    ProfileLock(const std::string& folder, std::string_view pupil)
        : path_(folder + "/." + fileNameOf(pupil) + ".lock") {
        for (int i = 0; i < triesForTheLock; ++i) {
            const int fd = ::open(path_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, fileMode(folder));
            if (fd >= 0) {
                ::close(fd);
                held_ = true;
                return;
            }
            // A folder where no lock can be made (read-only, not ours) is
            // left to the save itself to refuse in its own words.
            if (errno != EEXIST) {
                free_ = true;
                return;
            }
            struct stat st {};
            if (::stat(path_.c_str(), &st) == 0 && std::time(nullptr) - st.st_mtime > staleAfterSeconds) {
                ::unlink(path_.c_str());
                continue;
            }
            std::this_thread::sleep_for(retryEvery);
        }
    }
    ~ProfileLock() {
        if (held_) ::unlink(path_.c_str());
    }
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
    bool mayWrite() const { return held_ || free_; }

private:
    std::string path_;
    bool held_ = false;
    bool free_ = false;
};

}  // namespace

bool change(std::string_view classFolder, std::string_view pupil, std::string_view key,
            std::optional<std::string_view> value, std::string& problem) {
    problem.clear();
    const std::optional<std::string> wanted = value ? std::optional<std::string>(*value) : std::nullopt;
    for (int attempt = 0; attempt < triesForTheValue; ++attempt) {
        {
            if (!prepareFolder(classFolder, problem)) return false;
            const ProfileLock lock(folderOf(classFolder), pupil);
            if (!lock.mayWrite()) {
                problem = "il profilo di " + nameOf(pupil) +
                          " \u00e8 in uso da un'altra finestra: la scelta non \u00e8 stata salvata";
                return false;
            }
            const std::optional<std::string> now = read(classFolder, pupil, problem);
            if (!problem.empty()) return false;
            // A pupil another teacher took out of the class meanwhile is not
            // brought back by a change left on a screen.
            if (!now) {
                problem = "il profilo di " + nameOf(pupil) + " non c'\u00e8 pi\u00f9: qualcuno ha tolto " +
                          settings::printable(pupil) + " dalla classe";
                return false;
            }
            const std::string next = withValue(*now, key, value);
            if (next != *now && !save(classFolder, pupil, next, problem)) return false;
        }
        // Another machine without the lock (an older copy of the program)
        // may have written its own copy in between: the value is checked.
        const std::optional<std::string> saved = read(classFolder, pupil, problem);
        if (!problem.empty()) return false;
        if (valueIn(saved.value_or(""), key) == wanted) return true;
    }
    problem = "un'altra finestra ha cambiato nello stesso momento il profilo di " + nameOf(pupil) +
              ": la scelta non \u00e8 stata salvata";
    return false;
}

}  // namespace melvora::profiles
