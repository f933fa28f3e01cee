/*
 * Picks modes by looking for the setgid bit on a folder, and applies them with chmod and fchmod,
 * which ignore the umask.
 */
#include "record/foldermodes.h"

#include <sys/stat.h>

#include <cerrno>

namespace melvora::record {

Modes folderModes(const std::string& folder) {
    struct stat st {};
    // A folder that cannot be read falls through to the narrower default modes.
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
        (st.st_mode & S_ISGID))
        return {02770, 0660};
    return {};
}

int setFolderMode(const std::string& path, const Modes& modes) {
    return ::chmod(path.c_str(), static_cast<mode_t>(modes.folder)) == 0 ? 0 : errno;
}

int setFileMode(int fd, const Modes& modes) {
    return ::fchmod(fd, static_cast<mode_t>(modes.file)) == 0 ? 0 : errno;
}

}  // namespace melvora::record
