/*
 * Looks at the record's folder with stat and, when asked, makes it along with its missing parents.
 * The outcome is a state and an Italian phrase for the teacher, with errno values put into words;
 * the phrases carry no full stop, which the caller adds.
 */
#include "app/recordfolder.h"

#include <sys/stat.h>

#include <cerrno>

#include "app/valuetext.h"
#include "record/foldermodes.h"

namespace melvora::settings {

namespace {

std::string why(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "permesso negato";
        case EROFS:
            return "il disco si pu\u00f2 solo leggere";
        case ENOSPC:
            return "il disco \u00e8 pieno";
        case ENOTDIR:
            return "nel percorso c'\u00e8 un file al posto di una cartella";
        case ENAMETOOLONG:
            return "il percorso \u00e8 troppo lungo";
        default:
            return "errore " + std::to_string(error);
    }
}

// mkdir -p: each missing folder of the path, with the record's mode.
int makeFolders(const std::string& folder) {
    // Runs up to size() itself so that the last part is made without a closing slash: "/a/b" is
    // cut at 2 and 4, giving "/a" and then "/a/b". Starting at 1 skips the root.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        // In a class folder kept by its group, the group's (record/foldermodes.h).
        const std::size_t slash = part.rfind('/');
        // The modes come from the parent, asked for at each level; for "/a" the text before the
        // slash is empty, hence the "/".
        const record::Modes modes = record::folderModes(slash == 0 ? "/" : part.substr(0, slash));
        if (::mkdir(part.c_str(), modes.folder) == 0)
            record::setFolderMode(part, modes);
        else if (errno != EEXIST)
            return errno;
    }
    // mkdir says EEXIST for a plain file too, so only this last look proves that the path ends in
    // a folder.
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

}  // namespace

RecordFolder prepareRecordFolder(const std::string& folder, bool make) {
    using State = RecordFolder::State;
    // No folder named means no record: state None and no words.
    if (folder.empty()) return {};
    const std::string shown = printable(folder, 200);
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return {State::There, {}};
        return {State::Unusable, "la cartella del registro " + shown + " non \u00e8 una cartella ma un file"};
    }
    // Copied at once, since later calls may change errno.
    const int error = errno;
    // Only ENOENT may go on to making the folder; a denied parent, for example, ends here.
    if (error != ENOENT)
        return {State::Unusable,
                "la cartella del registro " + shown + " non si pu\u00f2 usare (" + why(error) + ")"};
    if (!make)
        return {State::Missing,
                "la cartella del registro " + shown + " non c'\u00e8 ancora: sar\u00e0 creata all'avvio"};
    // Parents made before a failure are left in place.
    if (const int failed = makeFolders(folder))
        return {State::Unusable, "la cartella del registro " + shown +
                                     " non c'\u00e8 e non si pu\u00f2 creare (" + why(failed) + ")"};
    return {State::Made, "creata la cartella del registro " + shown};
}

}  // namespace melvora::settings
