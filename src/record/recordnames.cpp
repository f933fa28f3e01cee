/*
 * Builds the names of record files from pupil, machine and school year, reads the year and the
 * owner back out of them, and finds the folders they lie in. Both forms of fileName pass the names
 * through encoded(), and fileIsOf rebuilds the same prefix to compare, so a change to the encoding
 * would cut existing files off from their pupils. Years meet in one form, "2025-26", which
 * schoolYearTyped also checks for schoolYearOfFile. Nothing is kept between calls.
 */
#include "record/recordnames.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "record/storedrecord.h"

namespace melvora::record {

namespace {

// The length of a well-formed UTF-8 sequence of a letter beyond ASCII at
// `at`, or 0.
std::size_t utf8Length(const std::string& s, std::size_t at) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(at);
    // The first byte gives the length. C0, C1 and anything above F4 start no valid sequence, and a
    // continuation byte met here is no start either: all give 0.
    std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || at + n > s.size()) return 0;
    char32_t code = c & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (b(at + i) & 0x3F);
    }
    // The smallest code each length may carry. Without it an overlong form would pass: E0 80 AF
    // decodes to 0x2F, a '/', and is below 0x800.
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    // U+0080..U+00BF are controls and signs, not letters.
    if (code < 0xC0 || invisibleInName(code)) return 0;
    return n;
}

std::string encoded(const std::string& name) {
    static constexpr std::size_t longest = 60;  // bytes of the name kept readable in the file's name
    std::string out;
    // The length is tested before a piece is added, and a piece goes in whole, so the readable
    // part can pass the limit: 59 bytes and a four-byte letter make 63.
    for (std::size_t i = 0; i < name.size() && out.size() < longest;) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_') {
            out += name[i++];
            continue;
        }
        // A byte that begins no accepted letter falls through to %XX alone, so U+200B comes out as
        // %E2%80%8B, visible in the name.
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
    // '~' is never in the readable part (it would be %7E): the hash after it
    // tells apart names whose readable parts are the same.
    char hash[12];
    std::snprintf(hash, sizeof hash, "~%08x", crc32(name));
    return out + hash;
}

}  // namespace

bool invisibleInName(char32_t code) {
    return code == 0x00AD || code == 0x034F || code == 0x061C || code == 0x180E ||
           (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
           (code >= 0x2060 && code <= 0x206F) || code == 0xFEFF || (code >= 0xFFF0 && code <= 0xFFFB) ||
           (code >= 0xE0000 && code <= 0xE007F);
}

std::string fileName(const std::string& pupil, const std::string& machine) {
    return encoded(pupil) + "@" + encoded(machine) + std::string(fileSuffix);
}

std::string fileName(const std::string& pupil, const std::string& machine, const std::string& schoolYear) {
    return encoded(pupil) + "@" + encoded(machine) + "." + schoolYear + std::string(fileSuffix);
}

namespace {

bool digits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string schoolYearOfFile(std::string_view name) {
    // ".2025-26.registro": the readable parts never hold '.', which is %2E.
    if (!name.ends_with(fileSuffix)) return {};
    name.remove_suffix(fileSuffix.size());
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || name.find('@') == std::string_view::npos) return {};
    const std::string_view year = name.substr(dot + 1);
    // Only the form files use is accepted: "2025-2026" is a year to schoolYearTyped but comes back
    // as "2025-26", which differs.
    return schoolYearTyped(year) == year ? std::string(year) : std::string();
}

bool fileIsOf(std::string_view name, const std::string& pupil) {
    const std::string mine = encoded(pupil) + "@";
    return name.starts_with(mine);
}

std::string schoolYearOf(std::string_view day) {
    if (day.size() < 10 || !digits(day.substr(0, 4)) || day[4] != '-' || !digits(day.substr(5, 2))) return {};
    const int year = std::stoi(std::string(day.substr(0, 4)));
    const int month = std::stoi(std::string(day.substr(5, 2)));
    if (month < 1 || month > 12) return {};
    // 2025-09-01 and 2026-03-02 both give 2025, so both are "2025-26"; 1999-10-05 gives "1999-00".
    const int first = month >= 9 ? year : year - 1;
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", first, (first + 1) % 100);
    return text;
}

std::string schoolYearTyped(std::string_view text) {
    if (text.size() < 7 || !digits(text.substr(0, 4)) || (text[4] != '/' && text[4] != '-')) return {};
    const int first = std::stoi(std::string(text.substr(0, 4)));
    const std::string_view second = text.substr(5);
    if (!digits(second) || (second.size() != 2 && second.size() != 4)) return {};
    const int next = std::stoi(std::string(second));
    // The second year must follow the first: "1999/00" passes, "2025/27" does not.
    if (second.size() == 2 ? next != (first + 1) % 100 : next != first + 1) return {};
    if (first < 1970) return {};
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d", first, (first + 1) % 100);
    return out;
}

std::string schoolYearShown(std::string_view year) {
    std::string shown(year);
    if (shown.size() == 7) shown[4] = '/';
    return shown;
}

std::string defaultFolder(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/melvora";
    return std::string(home && home[0] == '/' ? home : "") + "/.local/share/melvora";
}

std::string waitingFolder(const char* xdgDataHome, const char* home) {
    return defaultFolder(xdgDataHome, home) + "/in-attesa";
}

std::string waitingFolder() {
    return waitingFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string waitingFolderOf(const std::string& waiting, const std::string& classFolder) {
    char hash[16];
    // The path's exact text is hashed, so a class folder must be spelled the same way each time
    // for its waiting lines to be found.
    std::snprintf(hash, sizeof hash, "%08x", crc32(classFolder));
    return waiting + "/" + hash;
}

std::string loginName() {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "alunno";
}

std::string machineName() {
    // Zeroed and offered one byte short, so the text ends in a null even where gethostname cuts a
    // long name without one.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || !*name) return "macchina";
    return name;
}

}  // namespace melvora::record
