/*
 * Builds the text of a desktop launcher that starts the program for one pupil, and writes it to
 * disk. textOf assembles the entry, with the command line made by execValue from argumentsOf;
 * startsPupil recognises such an entry by rebuilding the same arguments, so a change to their form
 * or quoting also changes which launchers it finds. fileNameOf, applicationsFolder and
 * desktopFolder work out names and places, and writeFile puts a text in place through a temporary
 * file.
 */
#include "app/launcherentry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/pupilname.h"

namespace melvora::launcher {

namespace {

bool isAsciiLetterOrDigit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string hexByte(unsigned char c) {
    static constexpr char digits[] = "0123456789ABCDEF";
    return {digits[c >> 4], digits[c & 15]};
}

// The usual reasons a file cannot be written, in the teacher's words.
std::string systemProblem(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "non c'è il permesso di scrivere";
        case ENOSPC:
        case EDQUOT:
            return "il disco è pieno";
        case EROFS:
            return "il disco si può solo leggere";
        case ENOENT:
        case ENOTDIR:
            return "la cartella non c'è";
        default:
            return std::strerror(error);
    }
}

}  // namespace

// Quotes every argument, so that one with spaces, or an empty one, stays a single argument. Inside
// the quotes the Exec syntax wants a backslash before these four characters; a percent sign is
// doubled, or it would be read as the start of a field code such as %f.
std::string quotedArgument(std::string_view argument) {
    std::string out = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return out + '"';
}

// Escapes a value for the desktop file, where a real line break would end the entry. Only a space
// at the very start needs \s, because readers ignore spaces after the equals sign.
std::string escapedValue(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == ' ' && i == 0)
            out += "\\s";
        else
            out += c;
    }
    return out;
}

// The order matters: each argument is quoted first and the result then escaped as a file value,
// since a reader undoes the two layers in reverse. The argument a$b becomes "a\$b" and stands in
// the file as "a\\$b".
std::string execValue(std::string_view program, const std::vector<std::string>& arguments) {
    std::string line = escapedValue(quotedArgument(program));
    for (const std::string& a : arguments) line += ' ' + escapedValue(quotedArgument(a));
    return line;
}

// Each byte that is not an ASCII letter or digit becomes an underscore and two hex digits, the
// underscore itself included (_5F), so different pupils never get the same file name. "Anna B"
// gives melvora-Anna_20B.desktop, and a UTF-8 è gives _C3_A8.
std::string fileNameOf(std::string_view pupil) {
    std::string name = "melvora-";
    for (char c : pupil) {
        const auto b = static_cast<unsigned char>(c);
        if (isAsciiLetterOrDigit(b))
            name += c;
        else
            name += '_' + hexByte(b);
    }
    return name + ".desktop";
}

std::string titleOf(std::string_view pupil) {
    return "MELVORA \u2013 " + std::string(pupil);
}

std::string problemWithName(std::string_view pupil) {
    std::string problem = names::problemWithName(pupil);
    if (problem.empty()) return problem;
    problem[0] = 'I';  // "il nome dell'alunno ..." as a sentence
    return problem + ".";
}

std::vector<std::string> argumentsOf(std::string_view classFolder, std::string_view pupil) {
    return {"--registro=" + std::string(classFolder), "--alunno=" + std::string(pupil)};
}

std::string textOf(const Entry& entry) {
    const std::string pupil = escapedValue(entry.pupil);
    std::string text = "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Version=1.4\n";
    text += "Name=" + escapedValue(titleOf(entry.pupil)) + '\n';
    text += "Comment=Gli esercizi sulle frazioni di " + pupil + '\n';
    text += "Exec=" + execValue(entry.program, argumentsOf(entry.classFolder, entry.pupil)) + '\n';
    text += "Icon=" + escapedValue(entry.icon) + '\n';
    text += "Terminal=false\n";
    text += "Categories=Education;Math;\n";
    text += "StartupNotify=true\n";
    return text;
}

// Compares only the end of each Exec line, so a launcher matches whatever program path it starts.
// The tails keep their leading space, which makes a match begin where an argument begins.
bool startsPupil(std::string_view text, std::string_view classFolder, std::string_view pupil) {
    // The empty program's quotes taken off; a launcher of an older copy of
    // the program gave each value as an argument of its own.
    const std::string tail = execValue("", argumentsOf(classFolder, pupil)).substr(2);
    const std::string older =
        execValue("", {"--registro", std::string(classFolder), "--alunno", std::string(pupil)}).substr(2);
    for (std::size_t at = 0; at < text.size();) {
        // A last line without a newline gives npos, which min turns into the end of the text; the
        // step past it then ends the loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (line.starts_with("Exec=") && (line.ends_with(tail) || line.ends_with(older))) return true;
        at = end + 1;
    }
    return false;
}

std::string applicationsFolder(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is to be ignored, as the base-directory rules say.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/applications";
    return std::string(home ? home : "") + "/.local/share/applications";
}

std::optional<std::string> desktopFolder(std::string_view xdgUserDirAnswer, std::string_view home) {
    namespace fs = std::filesystem;
    std::string answer(xdgUserDirAnswer);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '/')) answer.pop_back();
    std::string homeFolder(home);
    while (homeFolder.size() > 1 && homeFolder.back() == '/') homeFolder.pop_back();
    std::error_code ec;
    // xdg-user-dir answers with the home folder when no desktop is set, so that answer counts as
    // none and the usual names are tried. Trailing slashes are off both by now, or /home/anna/
    // would pass as different from /home/anna.
    if (!answer.empty() && answer.front() == '/' && answer != homeFolder && fs::is_directory(answer, ec))
        return answer;
    if (homeFolder.empty()) return std::nullopt;
    for (const char* name : {"/Scrivania", "/Desktop"})
        if (fs::is_directory(homeFolder + name, ec)) return homeFolder + name;
    return std::nullopt;
}

bool writeFile(const std::string& path, std::string_view text, bool executable, std::string& problem) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        problem = "Non riesco a creare la cartella " + target.parent_path().string() + ": " +
                  systemProblem(ec.value()) + ".";
        return false;
    }
    // Made in the target's own folder, so that the rename stays within one file system and
    // replaces the file in one step. mkstemp fills in the six X's in this string, which later
    // names the file to rename or remove.
    std::string temporary = target.parent_path().string() + "/." + target.filename().string() + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        problem = "Non riesco a scrivere nella cartella " + target.parent_path().string() + ": " +
                  systemProblem(errno) + ".";
        return false;
    }
    // A launcher names a pupil and their class: this account's alone.
    bool written = fchmod(fd, executable ? 0700 : 0600) == 0;
    // A write may take only part of the text or be interrupted by a signal; done counts the bytes
    // taken, and the loop goes on from there.
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so that a crash does not leave the final name on a partly written
    // file.
    written = written && fsync(fd) == 0;
    // Kept now because close may change errno before the message is made.
    const int error = errno;
    written = ::close(fd) == 0 && written;
    // Until this rename succeeds, a file already at the path keeps its old content.
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = "Non riesco a scrivere " + path + ": " + systemProblem(written ? errno : error) + ".";
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace melvora::launcher
