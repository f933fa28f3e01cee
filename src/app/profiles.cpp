/*
 * Keeps one settings file per pupil in a folder inside the class folder, with the file's name as
 * the only record of whose it is. fileNameOf() and pupilOf() are each other's inverse, and listing
 * a class rests on that. read(), save(), remove() and rename() first pass their names through
 * acceptable(), then report a failure as an Italian sentence in `problem`. A change to the folder
 * ends with a flush of the folder itself. No lock is taken here: change() holds one around its
 * read() and save().
 */
#include "app/profiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/foldermodes.h"
#include "common/nameorder.h"
#include "common/pupilname.h"

namespace melvora::profiles {

namespace {

// Longer names would leave no room, within the 255 bytes a file name may
// have, for the new file a profile is first written to.
constexpr std::size_t maxFileName = 240;

// Windows keeps these names for its devices, whatever follows the dot.
constexpr std::array<std::string_view, 22> deviceNames{
    "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",
    "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};

// Only ASCII letters change, whatever the locale; the bytes of a UTF-8 letter pass through
// untouched.
std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The result is a view into `s`, so it lasts no longer than the text it was cut from.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Only the part before the first dot counts, in any case: "Con.Rossi" gives "con" and is a device,
// "Conrad" is not.
bool isDeviceName(std::string_view pupil) {
    const std::string name = lowered(pupil.substr(0, pupil.find('.')));
    return std::find(deviceNames.begin(), deviceNames.end(), name) != deviceNames.end();
}

// The byte must be unsigned: the bytes of an accented letter are 0x80 and above, and as negative
// chars they would fall under 0x20 and be escaped. The percent is in the list because it opens an
// escape, and a bare one could not be told from it when the name is read back.
bool mustBeEscaped(unsigned char c) {
    return c < 0x20 || c == 0x7F ||
           std::string_view("/\\:*?\"<>|%").find(static_cast<char>(c)) != std::string_view::npos;
}

// The high half of the byte comes first: a slash, 0x2F, becomes %2F.
void appendEscaped(std::string& out, unsigned char c) {
    constexpr char hex[] = "0123456789ABCDEF";
    out += '%';
    out += hex[c >> 4];
    out += hex[c & 0xF];
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower-case hex is not what fileNameOf writes
}

// What the system said, in a few Italian words.
std::string why(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "permesso negato";
        case ENOSPC:
        case EDQUOT:
            return "il disco \u00e8 pieno";
        case EROFS:
            return "la cartella \u00e8 di sola lettura";
        case ENOENT:
        case ENOTDIR:
            return "la cartella non c'\u00e8";
        case EIO:
            return "errore di scrittura";
        case ENAMETOOLONG:
            return "il percorso \u00e8 troppo lungo";
        default:
            return "errore " + std::to_string(error);
    }
}

std::string nameOf(std::string_view pupil) {
    return "\"" + settings::printable(pupil) + "\"";
}

// A name a profile can be kept under; otherwise why not.
bool acceptable(std::string_view classFolder, std::string_view pupil, std::string& problem) {
    // The order decides which problem is told when there are several. The length is measured on
    // the escaped file name, where one forbidden byte takes three, not on the name as typed. At
    // the limit of 240 bytes, save()'s temporary name adds a dot in front and seven bytes behind,
    // 248 in all, still under 255.
    if (classFolder.empty()) {
        problem = "manca la cartella della classe (--registro)";
        return false;
    }
    if (trimmed(pupil).empty()) {
        problem = "manca il nome dell'alunno";
        return false;
    }
    if (const std::string wrong = names::problemWithName(trimmed(pupil)); !wrong.empty()) {
        problem = wrong;
        return false;
    }
    if (fileNameOf(pupil).size() > maxFileName) {
        problem = "il nome " + nameOf(pupil) + " \u00e8 troppo lungo";
        return false;
    }
    return true;
}

bool makeFolder(const std::string& path, std::string& problem) {
    // ENOTDIR gets its own words here, since a plain file standing where the folder should be is
    // something a teacher can put right; why() would only say that the folder is missing.
    const int error = makeFolderIn(path);
    if (error == 0) return true;
    problem = "non si pu\u00f2 creare la cartella " + settings::printable(path, 200) + " (" +
              (error == ENOTDIR ? std::string("c'\u00e8 un file con quel nome") : why(error)) + ")";
    return false;
}

// A rename or a removal is on the disk once the folder that names it is.
void flushFolder(const std::string& folder) {
    // A failure here is not reported: the new name is already in place, and calling the save
    // failed would be wrong.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // write() may take only part of the text, so the loop goes on from where it stopped, and a
        // call interrupted by a signal is tried again. On false, errno still holds the reason for
        // the caller to read.
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool exists(const std::string& path) {
    struct stat st {};
    // lstat() does not follow links, so a link that points nowhere still counts as a name in use.
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string fileNameOf(std::string_view pupil) {
    std::string out;
    for (std::size_t i = 0; i < pupil.size(); ++i) {
        const auto c = static_cast<unsigned char>(pupil[i]);
        // A leading dot would hide the file, and a device name is broken by escaping its first
        // letter alone: "CON" becomes "%43ON.conf", ".x" becomes "%2Ex.conf", and "A/B" becomes
        // "A%2FB.conf".
        if (mustBeEscaped(c) || (i == 0 && (c == '.' || isDeviceName(pupil))))
            appendEscaped(out, c);
        else
            out += static_cast<char>(c);
    }
    return out + std::string(extension);
}

std::optional<std::string> pupilOf(std::string_view fileName) {
    if (!fileName.ends_with(extension)) return std::nullopt;
    const std::string_view stem = fileName.substr(0, fileName.size() - extension.size());
    std::string pupil;
    for (std::size_t i = 0; i < stem.size(); ++i) {
        if (stem[i] != '%') {
            pupil += stem[i];
            continue;
        }
        // An escape needs two more characters within the stem: "Anna%2" is refused here, before
        // the digits are read.
        if (i + 2 >= stem.size()) return std::nullopt;
        const int high = hexValue(stem[i + 1]), low = hexValue(stem[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // Decoding alone would accept "%41nna.conf" as Anna, next to "Anna.conf"; encoding the
        // result again and comparing it with the file's name is what turns the first one away.
        pupil += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Only the one way of writing each name: two files can never be one pupil.
    if (trimmed(pupil).empty() || fileNameOf(pupil) != fileName) return std::nullopt;
    // A file written by hand with a name no pupil may have ("Anna%0ARossi",
    // "Anna" with an invisible mark) is nobody's: it would show as another
    // pupil's name.
    if (!names::problemWithName(pupil).empty()) return std::nullopt;
    return pupil;
}

std::string folderOf(std::string_view classFolder) {
    // Slashes at the end are dropped so that one folder always gives one path: "/classi/3A//"
    // gives "/classi/3A/alunni". The size test keeps the root folder's own slash. An empty class
    // folder would give "/alunni"; read() and save() refuse it beforehand through acceptable().
    std::string folder(classFolder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder + "/" + std::string(folderName);
}

std::string pathOf(std::string_view classFolder, std::string_view pupil) {
    return folderOf(classFolder) + "/" + fileNameOf(pupil);
}

bool comesBefore(std::string_view a, std::string_view b) {
    return names::comesBefore(a, b);
}

std::vector<std::string> pupilsIn(std::string_view classFolder) {
    std::vector<std::string> pupils;
    if (classFolder.empty()) return pupils;
    const std::string folder = folderOf(classFolder);
    DIR* dir = ::opendir(folder.c_str());
    // A class whose folder of profiles is missing or closed to this account looks the same as one
    // with no pupils: an empty list and no message.
    if (!dir) return pupils;
    while (const dirent* entry = ::readdir(dir)) {
        const auto pupil = pupilOf(entry->d_name);
        if (!pupil) continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat st {};
        // stat() follows links, so a link to a regular file counts as a profile. The size limit is
        // the one for settings files.
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            static_cast<std::size_t>(st.st_size) > settings::maxFileBytes ||
            ::access(path.c_str(), R_OK) != 0)
            continue;
        pupils.push_back(*pupil);
    }
    ::closedir(dir);
    std::sort(pupils.begin(), pupils.end(),
              [](const std::string& a, const std::string& b) { return comesBefore(a, b); });
    return pupils;
}

std::optional<std::string> read(std::string_view classFolder, std::string_view pupil, std::string& problem) {
    // `problem` is what tells two empty answers apart: left empty, there is no profile; filled,
    // the name or the file was refused. change() depends on this to say that a pupil was taken out
    // of the class.
    problem.clear();
    if (!acceptable(classFolder, pupil, problem)) return std::nullopt;
    settings::SettingsFile file = settings::readSettingsFiles({pathOf(classFolder, pupil)}).front();
    if (file.state == settings::SettingsFile::State::Read) return std::move(file.text);
    if (file.state == settings::SettingsFile::State::Refused)
        problem = "il profilo di " + nameOf(pupil) + " " + file.problem;
    return std::nullopt;
}

bool save(std::string_view classFolder, std::string_view pupil, std::string_view text, std::string& problem) {
    problem.clear();
    if (!acceptable(classFolder, pupil, problem)) return false;
    // The size is checked before anything is touched, so a text too large to be read back never
    // replaces a good profile.
    if (text.size() > settings::maxFileBytes) {
        problem = "il profilo di " + nameOf(pupil) + " \u00e8 pi\u00f9 grande di " +
                  std::to_string(settings::maxFileBytes / 1024) + " KiB: non \u00e8 stato salvato";
        return false;
    }
    if (!prepareFolder(classFolder, problem)) return false;
    const std::string folder = folderOf(classFolder);
    const std::string path = pathOf(classFolder, pupil);
    // A hidden name that is nobody's profile while it is being written.
    std::string temporary = folder + "/." + fileNameOf(pupil) + ".XXXXXX";
    // mkostemp() fills in the X's within the string, so `temporary` afterwards holds the real name
    // for the rename or the clean-up. The file lies in the profile's own folder because a rename
    // cannot cross from one file system to another.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    const auto fail = [&](int error) {
        problem = "non si pu\u00f2 salvare il profilo di " + nameOf(pupil) + " (" + why(error) + ")";
        return false;
    };
    if (fd < 0) return fail(errno);
    // Readable by the class's other accounts, and in a group's folder theirs
    // to change too; never by others.
    ::fchmod(fd, fileMode(folder));
    // The text must be on the disk before the rename; otherwise a power cut could leave the
    // profile's name on an empty or partial file.
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        // errno is copied first, because close() and unlink() may overwrite it.
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(error);
    }
    // On a network drive a failed write may only show at close(), so its answer is checked and the
    // old profile stays when it fails. The descriptor is not closed a second time.
    if (::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail(error);
    }
    flushFolder(folder);
    return true;
}

bool prepareFolder(std::string_view classFolder, std::string& problem) {
    // The class folder comes first, since the folder of profiles lies inside it; when the first
    // cannot be made, the second is not tried and `problem` keeps the first reason.
    return makeFolder(std::string(classFolder), problem) && makeFolder(folderOf(classFolder), problem);
}

bool remove(std::string_view classFolder, std::string_view pupil, std::string& problem) {
    problem.clear();
    if (!acceptable(classFolder, pupil, problem)) return false;
    if (::unlink(pathOf(classFolder, pupil).c_str()) != 0) {
        problem = errno == ENOENT
                      ? "non c'\u00e8 un profilo di " + nameOf(pupil)
                      : "non si pu\u00f2 togliere il profilo di " + nameOf(pupil) + " (" + why(errno) + ")";
        return false;
    }
    flushFolder(folderOf(classFolder));
    return true;
}

bool rename(std::string_view classFolder, std::string_view from, std::string_view to, std::string& problem) {
    problem.clear();
    if (!acceptable(classFolder, from, problem) || !acceptable(classFolder, to, problem)) return false;
    const std::string a = pathOf(classFolder, from), b = pathOf(classFolder, to);
    // A missing profile is told apart before the names are compared, so giving a pupil the name
    // they already have succeeds only when the profile exists.
    if (!exists(a)) {
        problem = "non c'\u00e8 un profilo di " + nameOf(from);
        return false;
    }
    if (a == b) return true;
    const auto taken = [&] {
        problem = "c'\u00e8 gi\u00e0 un profilo di " + nameOf(to) + ": non \u00e8 stato sostituito";
        return false;
    };
    // Never over another pupil's profile, even one written a moment ago on
    // another machine: the system refuses the name when it is taken.
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0) {
        flushFolder(folderOf(classFolder));
        return true;
    }
    if (errno == EEXIST) return taken();
    // These three errors say that the system or the drive does not know the no-replace flag, and
    // only they lead to the other way below. Any other error is final.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        problem = "non si pu\u00f2 rinominare il profilo di " + nameOf(from) + " (" + why(errno) + ")";
        return false;
    }
    // A drive that cannot refuse a taken name in one step: a second name is
    // made, which fails when it is taken, and the first one removed.
    if (::link(a.c_str(), b.c_str()) == 0) {
        ::unlink(a.c_str());
    } else if (errno == EEXIST) {
        return taken();
    } else {
        if (exists(b)) return taken();
        if (::rename(a.c_str(), b.c_str()) != 0) {
            problem = "non si pu\u00f2 rinominare il profilo di " + nameOf(from) + " (" + why(errno) + ")";
            return false;
        }
    }
    flushFolder(folderOf(classFolder));
    return true;
}

std::string textOf(const TeacherChoices& choices) {
    // A choice is written only when its shown value differs from that of a default-made
    // TeacherChoices, so with nothing changed the text is just the "[General]" line.
    const TeacherChoices defaults;
    std::string text = "[General]\n";
    for (const settings::Choice& o : settings::choiceRows()) {
        if (o.key == settings::recordKey || o.key == settings::pupilKey) continue;
        const std::string value = settings::shownValue(o, choices);
        if (value != settings::shownValue(o, defaults)) text += std::string(o.key) + "=" + value + "\n";
    }
    return text;
}

settings::SettingsFile settingsFileOf(std::string_view classFolder, std::string_view pupil,
                                      std::vector<std::string>& notes) {
    const std::string path = pathOf(classFolder, pupil);
    settings::SettingsFile file = settings::readSettingsFile(path, std::string(settingsRole));
    if (file.state != settings::SettingsFile::State::Read) return file;
    std::string_view text = file.text;
    // With the byte order mark left in, a first line "[Generale]" would not start with a bracket
    // and would not be seen as a section.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string kept;
    // Keys above the first section header count as general.
    bool inGeneral = true;
    for (int number = 1; !text.empty(); ++number) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::string_view bare = trimmed(line);
        if (bare.starts_with('[')) {
            // For "[Generale]" the bracket is found at 9, so 8 characters are taken from 1. With
            // no closing bracket the count becomes huge and substr() stops at the end of the line.
            const std::string section = lowered(trimmed(bare.substr(1, bare.find(']') - 1)));
            inGeneral = section == "generale" || section == "general";
        }
        const std::string key = lowered(trimmed(bare.substr(0, bare.find('='))));
        // A line commented out, such as "#alunno=Anna", gives the key "#alunno" and so stays as it
        // is.
        const bool moves = bare.find('=') != std::string_view::npos &&
                           (key == settings::recordKey || key == settings::pupilKey);
        if (inGeneral && moves) {
            notes.push_back(settings::printable(path, 200) + ", riga " + std::to_string(number) + ": " + key +
                            (key == settings::recordKey
                                 ? "= ignorata: in un profilo la cartella della classe \u00e8 quella "
                                   "in cui il profilo si trova"
                                 : "= ignorata: in un profilo l'alunno \u00e8 quello che d\u00e0 il "
                                   "nome al file") +
                            ".");
            kept += "\n";  // the line stays counted, so that the others keep their numbers
            continue;
        }
        kept += std::string(line) + (end == std::string_view::npos ? "" : "\n");
    }
    // `text` and `line` are views into file.text, so the kept lines are gathered apart and moved
    // in only after the loop.
    file.text = std::move(kept);
    return file;
}

}  // namespace melvora::profiles
