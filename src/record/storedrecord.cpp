/*
 * Turns a StoredRecord into one line of text and back, and ISO 8601 times into seconds and back.
 * formatLine joins the escaped fields with tabs and puts the tag and the CRC-32 of that text in
 * front; parseLine goes the other way and returns nothing when a check fails. Both rest on the
 * same word tables and the same order of fields, so a change on one side must be made on the
 * other.
 */
#include "record/storedrecord.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace melvora::record {

namespace {

constexpr std::string_view tag = "MLV1";
constexpr std::size_t fieldCount = 17;
// Added later at the end of the line: the layout, the voice and the pace. A
// line written before them has none of them, and reads as with none.
constexpr std::size_t conditionFields = 3;

// Entry i is what eight steps of the reflected CRC-32 division make of the byte i, so crc32 can
// take a whole byte with one lookup instead of looping over its bits.
constexpr std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr auto table = crcTable();

// These words are part of the file format: parseLine refuses a line whose word is not here, so
// changing one would lose the lines already written with it.
constexpr std::array<std::pair<RecordEvent::Kind, std::string_view>, 4> kindNames{{
    {RecordEvent::Kind::Opened, "apertura"},
    {RecordEvent::Kind::Closed, "chiusura"},
    {RecordEvent::Kind::Check, "verifica"},
    {RecordEvent::Kind::Help, "aiuto"},
}};

// Stored in the file as well as shown to the teacher, so a changed word makes older lines that
// hold it unreadable. No name may contain a comma, since waysOf splits at commas.
constexpr std::array<std::pair<unsigned, std::string_view>, 6> wayNames{{
    {ways::mouse, "mouse"},
    {ways::keyboard, "tastiera"},
    {ways::manualScanning, "scansione manuale"},
    {ways::automaticScanning, "scansione automatica"},
    {ways::dwell, "puntamento"},
    {ways::screenReader, "lettore di schermo"},
}};

// Tabs, line breaks and backslashes in a name would break the line's shape.
void appendEscaped(std::string& out, std::string_view field) {
    for (char c : field) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

// Undoes appendEscaped. A backslash at the very end, or one before a character appendEscaped does
// not write after it, gives nothing, and parseLine then refuses the whole line.
std::optional<std::string> unescaped(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i == field.size()) return std::nullopt;
        switch (field[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// The whole text must be the number: the end is checked, so "12x" is refused. Empty text, a plus
// sign and a number too large for an int give nothing; a minus sign is accepted.
std::optional<int> integer(std::string_view s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The seconds as written: "8.3", or "8,3" as the program wrote them for a
// while on a desktop in Italian (its printf followed the desktop's language).
// The fields are split at tabs, so the comma can only be the decimal one:
// digits, one comma, digits, as printf writes them (it never groups
// thousands), is read as that number; any other shape is a damaged line.
std::optional<double> secondsField(std::string_view s) {
    std::string text(s);
    if (const std::size_t comma = text.find(','); comma != std::string::npos) {
        const auto digits = [](std::string_view d) {
            return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos;
        };
        // With "8,3" the comma is at 1, both sides are digits and the text becomes "8.3";
        // "1,234,5" leaves "234,5" after the first comma and is refused.
        if (!digits(s.substr(0, comma)) || !digits(s.substr(comma + 1))) return std::nullopt;
        text[comma] = '.';
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<bool> flag(std::string_view s) {
    if (s == "1") return true;
    if (s == "0") return false;
    return std::nullopt;
}

std::optional<unsigned> waysOf(std::string_view s) {
    unsigned bits = 0;
    while (!s.empty()) {
        const std::size_t comma = s.find(',');
        const std::string_view name = s.substr(0, comma);
        s.remove_prefix(comma == std::string_view::npos ? s.size() : comma + 1);
        bool known = false;
        for (const auto& [bit, n] : wayNames)
            if (n == name) {
                bits |= bit;
                known = true;
            }
        if (!known) return std::nullopt;
    }
    return bits;
}

std::string hex8(std::uint32_t v) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

// Days from 1970-01-01 to the given date in the Gregorian calendar, negative before it. The year
// is counted from March, so a leap day comes last and shifts no later month. For 2026-03-02: era
// 5, yoe 26, doy 1, doe 26 * 365 + 6 - 0 + 1 = 9497, and 5 * 146097 + 9497 - 719468 = 20514.
std::int64_t daysFromCivil(int y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Division rounds towards zero, so 399 is taken off a negative year first to land in the block
    // of 400 years below: January of year 0000 becomes year -1 and gives era -1, yoe 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string waysText(unsigned bits) {
    std::string out;
    for (const auto& [bit, name] : wayNames) {
        if (!(bits & bit)) continue;
        if (!out.empty()) out += ',';
        out += name;
    }
    return out;
}

std::string formatLine(const StoredRecord& r) {
    const RecordEvent& e = r.event;
    std::string kind;
    // A kind missing from kindNames would leave the field empty, and parseLine would refuse the
    // line.
    for (const auto& [k, name] : kindNames)
        if (k == e.kind) kind = name;
    // A file format, not a text for people: the same point whatever the
    // desktop's language (printf would write "8,3" on an Italian one).
    char seconds[400];  // the longest double, in full
    // One digit after the point: 8.26 is written as 8.3, so only whole tenths come back unchanged
    // from parseLine.
    const auto written =
        std::to_chars(seconds, seconds + sizeof seconds - 1, e.seconds, std::chars_format::fixed, 1);
    *(written.ec == std::errc{} ? written.ptr : seconds) = '\0';
    const std::string fields[fieldCount] = {
        r.time,
        r.pupil,
        r.machine,
        r.session,
        kind,
        std::to_string(e.exercise),
        std::to_string(e.operation),
        e.asked,
        e.answer,
        std::to_string(e.parts),
        std::to_string(e.coloured),
        e.right ? "1" : "0",
        seconds,
        waysText(e.ways),
        std::to_string(e.presses),
        e.helpTaken ? "1" : "0",
        e.threeRefusals ? "1" : "0",
    };
    const std::string conditions[conditionFields] = {std::to_string(e.layout), e.voice ? "1" : "0",
                                                     std::to_string(e.paceMs)};
    std::string body;
    for (std::size_t i = 0; i < fieldCount + conditionFields; ++i) {
        if (i > 0) body += '\t';
        appendEscaped(body, i < fieldCount ? fields[i] : conditions[i - fieldCount]);
    }
    // The checksum covers the fields as escaped, without the tag or the line feed, which is why
    // parseLine can check it before it unescapes anything.
    return std::string(tag) + '\t' + hex8(crc32(body)) + '\t' + body + '\n';
}

std::optional<StoredRecord> parseLine(std::string_view line) {
    // The fixed part is 14 characters: the tag, a tab, eight digits, a tab. The length is tested
    // first, so the positions looked at after it exist.
    if (line.size() < tag.size() + 10 || line.substr(0, tag.size()) != tag || line[tag.size()] != '\t' ||
        line[tag.size() + 9] != '\t')
        return std::nullopt;
    const std::string_view crc = line.substr(tag.size() + 1, 8);
    const std::string_view body = line.substr(tag.size() + 10);
    if (hex8(crc32(body)) != crc) return std::nullopt;
    std::vector<std::string> f;
    std::string_view rest = body;
    // Splits at the tabs before undoing the escapes; the other way round, a tab inside a name
    // would split it in two. Empty fields are kept, so 16 tabs make 17 fields.
    while (true) {
        const std::size_t tab = rest.find('\t');
        auto field = unescaped(rest.substr(0, tab));
        if (!field) return std::nullopt;
        f.push_back(std::move(*field));
        if (tab == std::string_view::npos) break;
        rest.remove_prefix(tab + 1);
    }
    if ((f.size() != fieldCount && f.size() != fieldCount + conditionFields) || !secondsOf(f[0]))
        return std::nullopt;
    StoredRecord r;
    r.time = f[0];
    r.pupil = f[1];
    r.machine = f[2];
    r.session = f[3];
    RecordEvent& e = r.event;
    bool kindKnown = false;
    for (const auto& [k, name] : kindNames)
        if (name == f[4]) {
            e.kind = k;
            kindKnown = true;
        }
    // A negative parts or coloured is let through here; the workbook leaves such a cell empty.
    const auto exercise = integer(f[5]);
    const auto operation = integer(f[6]);
    const auto parts = integer(f[9]);
    const auto coloured = integer(f[10]);
    const auto right = flag(f[11]);
    const auto bits = waysOf(f[13]);
    const auto presses = integer(f[14]);
    const auto taken = flag(f[15]);
    const auto three = flag(f[16]);
    const auto seconds = secondsField(f[12]);
    if (!kindKnown || !exercise || !operation || !parts || !coloured || !right || !bits || !presses ||
        !taken || !three || !seconds)
        return std::nullopt;
    // No answer takes no time, less than none or for ever: such a line was
    // forged or damaged, and would turn every median it joins into "nan".
    if (!std::isfinite(*seconds) || *seconds < 0) return std::nullopt;
    e.exercise = *exercise;
    e.operation = *operation;
    e.asked = f[7];
    e.answer = f[8];
    e.parts = *parts;
    e.coloured = *coloured;
    e.right = *right;
    e.seconds = *seconds;
    e.ways = *bits;
    e.presses = *presses;
    e.helpTaken = *taken;
    e.threeRefusals = *three;
    // Either all three conditions are there or none; without them the event keeps its initial
    // values.
    if (f.size() == fieldCount + conditionFields) {
        const auto layout = integer(f[17]);
        const auto voice = flag(f[18]);
        const auto pace = integer(f[19]);
        if (!layout || !voice || !pace || *layout < 0 || *pace < 0) return std::nullopt;
        e.layout = *layout;
        e.voice = *voice;
        e.paceMs = *pace;
    }
    return r;
}

std::string isoTime(std::int64_t secondsSinceEpoch) {
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    localtime_r(&t, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    // The sign is taken apart from the amount, as dividing a negative offset would put a minus in
    // the minutes too: -12600 seconds gives 210 minutes and "-03:30".
    const long offset = local.tm_gmtoff;
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    char zone[32];
    std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return std::string(date) + zone;
}

std::string isoTimeNow() {
    return isoTime(static_cast<std::int64_t>(std::time(nullptr)));
}

std::optional<std::int64_t> secondsOf(std::string_view s) {
    // YYYY-MM-DDTHH:MM:SS+HH:MM, or Z for UTC.
    if (s.size() != 25 && s.size() != 20) return std::nullopt;
    const auto num = [&](std::size_t at, std::size_t len) -> std::optional<int> {
        int v = 0;
        for (std::size_t i = at; i < at + len; ++i) {
            if (s[i] < '0' || s[i] > '9') return std::nullopt;
            v = v * 10 + (s[i] - '0');
        }
        return v;
    };
    if (s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':') return std::nullopt;
    const auto y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2), se = num(17, 2);
    if (!y || !mo || !d || !h || !mi || !se || *mo < 1 || *mo > 12 || *d < 1 || *d > 31 || *h > 23 ||
        *mi > 59 || *se > 60)
        return std::nullopt;
    long offset = 0;
    if (s.size() == 20) {
        if (s[19] != 'Z') return std::nullopt;
    } else {
        const auto oh = num(20, 2), om = num(23, 2);
        if ((s[19] != '+' && s[19] != '-') || s[22] != ':' || !oh || !om || *oh > 23 || *om > 59)
            return std::nullopt;
        offset = (*oh * 60L + *om) * 60L * (s[19] == '-' ? -1 : 1);
    }
    const std::int64_t days = daysFromCivil(*y, static_cast<unsigned>(*mo), static_cast<unsigned>(*d));
    // Taking the offset off the local time gives UTC: 2026-03-02T09:15:04+01:00 is 20514 * 86400 +
    // 33304 - 3600 = 1772439304.
    return days * 86400 + *h * 3600 + *mi * 60 + *se - offset;
}

}  // namespace melvora::record
