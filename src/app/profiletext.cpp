/*
 * Reads or changes one key of a settings text while leaving the other lines as they were written,
 * comments and blank lines included. linesOf() cuts the text and marks which lines belong to a
 * general section; withValue() and valueIn() both work from those marks, so they agree on which
 * lines hold a key. change() uses the first to make the new text and the second to check what
 * reached the disk.
 */
#include "app/profiletext.h"

#include <vector>

namespace melvora::profiles {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// `text` points into the string given to linesOf(), which must outlive the lines.
struct Line {
    std::string_view text;  // without its '\n'
    bool general = false;   // in the general section (or before any section)
    bool header = false;
    std::string key;  // lower case; empty when the line holds no key=value
};

std::vector<Line> linesOf(std::string_view text) {
    std::vector<Line> lines;
    bool general = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        Line line{text.substr(0, end), false, false, {}};
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        std::string_view bare = trimmed(line.text);
        // The byte order mark is skipped only for recognising the line; `text` keeps it, so it is
        // written back.
        if (lines.empty() && bare.starts_with("\xEF\xBB\xBF")) bare = trimmed(bare.substr(3));
        if (bare.starts_with('[')) {
            const std::string section = lowered(trimmed(bare.substr(1, bare.find(']') - 1)));
            general = section == "generale" || section == "general";
            line.header = true;
        } else if (!bare.empty() && bare.front() != ';' && bare.front() != '#' &&
                   bare.find('=') != std::string_view::npos) {
            line.key = lowered(trimmed(bare.substr(0, bare.find('='))));
        }
        line.general = general;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::string withValue(std::string_view text, std::string_view key, std::optional<std::string_view> value) {
    const std::string wanted = lowered(trimmed(key));
    const std::vector<Line> lines = linesOf(text);
    const std::string written = value ? std::string(key) + "=" + std::string(*value) : std::string();
    std::string out;
    // When a value is to be taken out, nothing is left to place, and the loop below merely drops
    // the key's lines.
    bool placed = !value;
    // Where a new line goes: after the last line that is not blank of the
    // first general section, so that it stays beside its own kind.
    std::optional<std::size_t> after;
    bool generalSeen = false;
    bool generalEnded = false;
    // In "[General]", "a=1", a blank line, "[X]", this stops at index 1, so a new key lands under
    // "a=1" and above the blank line.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.general && !generalEnded) {
            generalSeen = true;
            if (!trimmed(l.text).empty() || l.header) after = i;
        } else if (generalSeen) {
            generalEnded = true;
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        // The first line of the key takes the new value and later ones in general sections are
        // dropped, so one remains. The same key in another section is left alone.
        if (l.general && l.key == wanted) {
            if (!placed) out += written + "\n";
            placed = true;
            continue;
        }
        out += std::string(l.text);
        // A last line without a new line stays so, unless something is added after it.
        if (i + 1 < lines.size() || text.ends_with('\n')) out += "\n";
        if (!placed && after == i) {
            if (!out.ends_with('\n')) out += "\n";
            out += written + "\n";
            placed = true;
        }
    }
    // Reached when no general section has a line to follow: an empty text becomes "[General]" and
    // then the new line.
    if (!placed) {
        if (!out.empty() && !out.ends_with('\n')) out += "\n";
        // A text that ends in another section gets a general one of its own.
        if (out.empty() || !lines.back().general) out += "[General]\n";
        out += written + "\n";
    }
    return out;
}

std::optional<std::string> valueIn(std::string_view text, std::string_view key) {
    const std::string wanted = lowered(trimmed(key));
    // The first match wins, and only its first '=' splits it: "a=b=c" gives "b=c". "a=" gives an
    // empty string, while a missing key gives nothing, which is what change() expects after a
    // removal.
    for (const Line& l : linesOf(text))
        if (l.general && l.key == wanted) {
            const std::string_view bare = trimmed(l.text);
            return std::string(trimmed(bare.substr(bare.find('=') + 1)));
        }
    return std::nullopt;
}

}  // namespace melvora::profiles
