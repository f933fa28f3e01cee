/*
 * Builds the list of settings files, reads them and merges them with the command line into one set
 * of choices, each kept with its origin. Reading and parsing are separate steps: the text is first
 * held in SettingsFile records, and choose() parses it later. A file that cannot be read carries
 * its state and message in its record, and a bad line adds to the outcome's problems, so neither
 * stops the merge; a bad command-line option does. The last functions turn the outcome into
 * Italian text. Vectors with one element per choice follow the order of choiceRows(), so they must
 * be sized and indexed by it.
 */
#include "app/teachersettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace melvora::settings {

namespace {

// Takes off one pair of quotes and trims on both sides of it, so blanks just inside the quotes are
// lost too. A lone quote mark is shorter than two characters and stays as typed.
std::string unquoted(std::string_view s) {
    s = trimmed(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = trimmed(s.substr(1, s.size() - 2));
    return std::string(s);
}

// Joins the keys as an Italian list, with " e " before the last one: three keys a, b, c give "a, b
// e c".
std::string allKeys() {
    std::string keys;
    const auto rows = choiceRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) keys += i + 1 == rows.size() ? " e " : ", ";
        keys += rows[i].key;
    }
    return keys;
}

// What the system says of a file it would not open, in a few Italian words.
std::string whyNot(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "non si pu\u00f2 leggere (permesso negato)";
        case ELOOP:
            return "non si pu\u00f2 leggere (troppi collegamenti simbolici)";
        case EISDIR:
            return "\u00e8 una cartella, non un file";
        case ENAMETOOLONG:
            return "non si pu\u00f2 leggere (il percorso \u00e8 troppo lungo)";
        case EIO:
            return "non si pu\u00f2 leggere (errore di lettura)";
        default:
            return "non si pu\u00f2 leggere (errore " + std::to_string(error) + ")";
    }
}

std::string tooLarge() {
    return "\u00e8 pi\u00f9 grande di " + std::to_string(maxFileBytes / 1024) +
           " KiB: non \u00e8 stato letto";
}

std::string notAFile() {
    return "non \u00e8 un file normale (una pipe, un dispositivo, una cartella): non \u00e8 stato letto";
}

void readInto(SettingsFile& file) {
    // Looked at before it is opened, so that a device is never opened at all;
    // opened without blocking, and looked at again, since it may have been
    // swapped in between.
    struct stat st {};
    if (::stat(file.path.c_str(), &st) != 0) {
        // No such file, or a parent that is not a folder, is the ordinary case of a settings file
        // nobody made: it is Absent, with no problem text, and choose() passes over it in silence.
        if (errno == ENOENT || errno == ENOTDIR) {
            file.state = SettingsFile::State::Absent;
            return;
        }
        file.state = SettingsFile::State::Refused;
        file.problem = whyNot(errno);
        return;
    }
    // From here each early return leaves the file Refused and needs only to set the problem. The
    // state has to be set explicitly, because a new SettingsFile starts out as Read.
    file.state = SettingsFile::State::Refused;
    if (!S_ISREG(st.st_mode)) {
        file.problem = notAFile();
        return;
    }
    if (static_cast<std::size_t>(st.st_size) > maxFileBytes) {
        file.problem = tooLarge();
        return;
    }
    // O_NONBLOCK keeps the open from waiting if the path has become a pipe, O_NOCTTY keeps a
    // terminal from becoming the program's controlling one, and O_CLOEXEC keeps the descriptor out
    // of programs started later.
    const int fd = ::open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        file.problem = whyNot(errno);
        return;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        file.problem = notAFile();
        ::close(fd);
        return;
    }
    // One byte more than the limit, so that a file of exactly 65536 bytes passes while one that
    // grew fills the extra byte and is refused below.
    std::string text(maxFileBytes + 1, '\0');
    std::size_t got = 0;
    // A read may return fewer bytes than asked, so it is repeated until the end of the file or a
    // full buffer; one interrupted by a signal is simply tried again.
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            file.problem = whyNot(errno);
            ::close(fd);
            return;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > maxFileBytes) {  // it grew after it was looked at
        file.problem = tooLarge();
        return;
    }
    text.resize(got);
    file.text = std::move(text);
    // Set last, so that Read always comes with the complete text.
    file.state = SettingsFile::State::Read;
}

// One file's lines, taken in order: the keys of [Generale] (or [General],
// or before any section) go into the outcome, every problem is named.
void takeFile(const SettingsFile& file, const Places& places, Outcome& out, std::vector<bool>& decided) {
    std::string_view text = file.text;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark
    const std::string where = printable(file.path, 200);
    const auto problem = [&](int line, const std::string& what) {
        out.problems.push_back(where + ", riga " + std::to_string(line) + ": " + what + ".");
    };
    // The line of the first good value of each choice in this file alone; 0 means none yet, which
    // works because lines are counted from 1.
    std::vector<int> firstGood(choiceRows().size(), 0);
    // Keys above the first section header count as general ones.
    bool inGeneral = true;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            // Without a closing bracket, find() gives npos and the count stays huge, so the name
            // is the rest of the line: "[Generale" opens the section as "[Generale]" does.
            const std::string_view name = trimmed(line.substr(1, line.find(']') - 1));
            const std::string section = lowered(name);
            inGeneral = section == "generale" || section == "general";
            if (!inGeneral)
                problem(number, "la sezione [" + printable(name) +
                                    "] non \u00e8 letta: le impostazioni vanno sotto [Generale]");
            continue;
        }
        if (!inGeneral) continue;
        // The line is split at its first equals sign, so a value may contain others.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            problem(number, "\"" + printable(line) + "\" ignorata: ogni riga \u00e8 chiave=valore");
            continue;
        }
        const std::string key = lowered(trimmed(line.substr(0, eq)));
        const std::string value = unquoted(line.substr(eq + 1));
        const Choice* row = findChoice(key);
        if (!row) {
            problem(number, "\"" + printable(key) + "\" ignorata: le impostazioni sono " + allKeys());
            continue;
        }
        const std::size_t i = indexOf(*row);
        const std::string kept =
            firstGood[i] ? "; resta il valore della riga " + std::to_string(firstGood[i]) : std::string();
        // The value is tried on a throwaway copy first, so a refused or repeated one leaves the
        // real choices untouched.
        TeacherChoices scratch;
        if (const std::string wrong = takeValue(*row, value, scratch, places); !wrong.empty()) {
            problem(number, key + "=" + wrong + kept);
            continue;
        }
        if (firstGood[i]) {
            problem(number, key + " \u00e8 gi\u00e0 alla riga " + std::to_string(firstGood[i]) +
                                ": resta quel valore");
            continue;
        }
        firstGood[i] = number;
        // A stronger source has already settled this choice. The check comes after the others so
        // that mistakes in an overridden file are still reported.
        if (decided[i]) continue;
        takeValue(*row, value, out.choices, places);
        decided[i] = true;
        out.origins[i] = {file.path, number, file.role};
    }
}

}  // namespace

// HOME is used only when XDG_CONFIG_HOME is unset, empty or relative. The order of the result is
// the order of precedence in choose(), so the user's file must come first.
std::vector<std::string> settingsFiles(const char* xdgConfigHome, const char* home,
                                       const char* xdgConfigDirs) {
    static constexpr std::string_view relative = "/melvora/melvora.conf";
    std::vector<std::string> files;
    // Relative folders are not allowed in these variables and are skipped.
    const auto absolute = [](std::string_view dir) { return !dir.empty() && dir.front() == '/'; };
    if (xdgConfigHome && absolute(xdgConfigHome))
        files.push_back(std::string(xdgConfigHome) + std::string(relative));
    else if (home && absolute(home))
        files.push_back(std::string(home) + "/.config" + std::string(relative));
    // An empty variable counts as unset. The list is cut at colons: "/a::b:/c" yields the files
    // under /a and /c, as the empty and the relative entry are skipped.
    std::string_view dirs = xdgConfigDirs && *xdgConfigDirs ? xdgConfigDirs : "/etc/xdg";
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        dirs.remove_prefix(colon == std::string_view::npos ? dirs.size() : colon + 1);
        if (absolute(dir)) files.push_back(std::string(dir) + std::string(relative));
    }
    return files;
}

SettingsFile readSettingsFile(const std::string& path, std::string role) {
    SettingsFile file;
    file.path = path;
    file.role = std::move(role);
    readInto(file);
    return file;
}

std::vector<SettingsFile> readSettingsFiles(const std::vector<std::string>& paths) {
    std::vector<SettingsFile> files;
    for (const std::string& path : paths) files.push_back(readSettingsFile(path));
    return files;
}

// Precedence comes from the order of the work: `decided` is shared by all sources, and whichever
// settles a choice first blocks the later ones. Choices nobody sets keep their defaults and an
// empty origin.
Outcome choose(const std::vector<std::pair<std::string, std::string>>& commandLine,
               const std::vector<SettingsFile>& files, const Places& places) {
    Outcome out;
    out.origins.resize(choiceRows().size());
    std::vector<bool> decided(choiceRows().size(), false);
    // On the command line the last of the same option counts, as with any program.
    for (const auto& [key, value] : commandLine) {
        const Choice* row = findChoice(key);
        if (!row) {
            // An error returns before any file is looked at, so the outcome is incomplete and
            // `error` must be checked before its choices are used.
            out.error = "opzione sconosciuta: --" + printable(key);
            return out;
        }
        if (const std::string wrong = takeValue(*row, value, out.choices, places); !wrong.empty()) {
            out.error = "--" + std::string(row->key) + " " + wrong + ".";
            return out;
        }
        decided[indexOf(*row)] = true;
        out.origins[indexOf(*row)] = {"riga di comando", 0, {}};
    }
    for (const SettingsFile& file : files) {
        if (file.state == SettingsFile::State::Refused)
            out.problems.push_back(printable(file.path, 200) + ": " + file.problem + ".");
        else if (file.state == SettingsFile::State::Read)
            takeFile(file, places, out, decided);
    }
    return out;
}

// With 5 shown, 6 problems give five lines and "e un altro problema", 8 give five lines and "e
// altri 3 problemi"; 5 or fewer are printed without a closing line.
std::vector<std::string> startupProblems(const std::vector<std::string>& problems) {
    std::vector<std::string> lines(
        problems.begin(), problems.begin() + static_cast<long>(std::min(problems.size(), problemsShown)));
    if (problems.size() > problemsShown) {
        const std::size_t more = problems.size() - problemsShown;
        lines.push_back(
            "e " +
            std::string(more == 1 ? "un altro problema" : "altri " + std::to_string(more) + " problemi") +
            " nelle impostazioni (tutti con: melvora --impostazioni).");
    }
    return lines;
}

std::string settingsNote(const std::vector<std::string>& problems) {
    if (problems.empty()) return {};
    const std::size_t n = problems.size();
    return "Impostazioni: " + (n == 1 ? std::string("un problema") : std::to_string(n) + " problemi");
}

std::string originText(const Origin& from) {
    if (from.source.empty()) return "predefinita";
    if (from.line == 0) return "dalla " + from.source;
    const std::string where = printable(from.source, 200);
    const std::string line = ", riga " + std::to_string(from.line);
    if (from.role.empty() || from.role == "file") return "dal file " + where + line;
    return "dal " + from.role + " (" + where + ")" + line;
}

std::string settingsReport(const Outcome& outcome, const std::vector<SettingsFile>& files) {
    std::string text = "Scelte in uso:\n";
    const auto rows = choiceRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string left =
            "  " + std::string(rows[i].key) + "=" + printable(shownValue(rows[i], outcome.choices), 200);
        // Pads to column 30 by displayed width, so the origins line up: a text 12 wide gets 18
        // spaces. One of 30 or more still gets a single space.
        left += std::string(widthOf(left) < 30 ? 30 - widthOf(left) : 1, ' ');
        text += left + originText(i < outcome.origins.size() ? outcome.origins[i] : Origin{}) + "\n";
    }
    for (const std::string& note : outcome.notes) text += "Da sapere: " + note + ".\n";
    text += "File delle impostazioni:\n";
    for (const SettingsFile& f : files) {
        const char* state = f.state == SettingsFile::State::Read     ? "letto"
                            : f.state == SettingsFile::State::Absent ? "non c'\u00e8"
                                                                     : "non letto";
        text += "  " + printable(f.path, 200) + ": " + state + "\n";
    }
    if (outcome.problems.empty()) return text + "Problemi trovati: nessuno.\n";
    text += "Problemi trovati: " + std::to_string(outcome.problems.size()) + "\n";
    for (const std::string& p : outcome.problems) text += "  " + p + "\n";
    return text;
}

}  // namespace melvora::settings
