/*
 * Turns the text a teacher writes into members of TeacherChoices and back again, guided by the
 * rows of choiceRows(). A caller finds a row by its key with findChoice, then gives it to
 * takeValue to store a value or to shownValue to read one out. Both switch on the row's kind and
 * reach the member through field, so a new kind needs a case in each. Lists and days are put into
 * one fixed stored form on the way in, and shownValue relies on that form when it cuts the text up
 * again. A refused value leaves the choices as they were and comes back as a message.
 */
#include "app/choicetable.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <utility>

#include "app/valuetext.h"
#include "common/languages.h"
#include "common/pupilname.h"
#include "record/recordreport.h"

namespace melvora::settings {

namespace {

using C = TeacherChoices;
using K = ChoiceKind;

// Follows the row's member pointer into c and returns a reference, so assigning to the result sets
// the choice itself. T must be the exact type the row's member points to: std::get throws
// std::bad_variant_access for another one, which is how a row whose kind and member disagree shows
// itself at run time.
template <class T>
T& field(const Choice& row, TeacherChoices& c) {
    return c.*std::get<T TeacherChoices::*>(row.member);
}
// The same lookup for choices that may only be read; shownValue gets this overload because its
// choices are const.
template <class T>
const T& field(const Choice& row, const TeacherChoices& c) {
    return c.*std::get<T TeacherChoices::*>(row.member);
}

// Printable text only: a name or a path holds no control byte.
bool plain(std::string_view text) {
    // The text passes if printable hands it back unchanged, so a single character it would replace
    // or drop is enough to refuse. The second argument exceeds the text's own length by one, so
    // that length is no reason for a difference.
    return printable(text, text.size() + 1) == text;
}

// The common refusal: the text as written, made printable, then what the row needs. For "5" given
// to the scale row it reads "5" non va bene: serve un numero da 1 a 3 (per esempio 1,5 oppure
// 1.5).
std::string refused(const Choice& row, std::string_view text) {
    return "\"" + printable(text) + "\" non va bene: " + whatItNeeds(row);
}

// A folder's value: "sì", "no", or a full path; a folder relative to wherever
// the program happens to start would scatter the record.
std::string takeFolder(const Choice& row, std::string_view text, std::string& folder, const Places& places) {
    text = trimmed(text);
    // Yes and no are tried before paths. A yes needs a known default folder, since storing an
    // empty one would mean no record at all; a no works without it and stores the empty string.
    if (const auto on = parseYesNo(text)) {
        if (*on && places.recordFolder.empty())
            return "\"" + printable(text) +
                   "\" non va bene: la cartella predefinita non si conosce (manca HOME)";
        folder = *on ? places.recordFolder : std::string();
        return {};
    }
    // A lone "~" or a form like "~altri/x" is refused too, because the tilde is expanded only when
    // a slash follows it directly.
    if (!plain(text) || !(text.starts_with("/") || text.starts_with("~/"))) return refused(row, text);
    if (text.starts_with("~/")) {
        if (places.home.empty())
            return "\"" + printable(text) +
                   "\" non va bene: la cartella personale non si conosce (manca HOME)";
        // Drops the tilde but keeps the slash: with home "/home/a", the text "~/registro" becomes
        // "/home/a/registro".
        folder = places.home + std::string(text.substr(1));
        return {};
    }
    folder = std::string(text);
    return {};
}

// Days separated by commas, each as record::parseDay takes it; in order,
// each once. Nothing when one of them is not a day.
std::optional<std::vector<std::string>> parseDays(std::string_view text) {
    std::vector<std::string> days;
    text = trimmed(text);
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const auto day = record::parseDay(trimmed(text.substr(0, comma)));
        if (!day) return std::nullopt;
        // Compared after parsing, so "31/10/2026" and "2026-10-31" count as the same day and are
        // kept once.
        if (std::find(days.begin(), days.end(), *day) == days.end()) days.push_back(*day);
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
        // A comma promises another day, so "31/10/2026," is refused here; without this the loop
        // would simply end and accept it.
        if (comma != std::string_view::npos && trimmed(text).empty()) return std::nullopt;
    }
    if (days.empty()) return std::nullopt;
    // The days are kept year first with fixed widths, so sorting them as text puts them in
    // calendar order.
    std::sort(days.begin(), days.end());
    return days;
}

// "7:20/03/2026,4:2026-03-18": each denominator once, with its latest day,
// kept as "7:2026-03-20", in the denominators' order.
std::optional<std::vector<std::string>> parseReopened(std::string_view text) {
    // Keyed by denominator, which both merges repeated entries and gives the ascending order of
    // the result.
    std::map<int, std::string> days;
    text = trimmed(text);
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = trimmed(text.substr(0, comma));
        // The rest is cut off before the item is examined; item is a view of the underlying
        // characters, so it stays valid.
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
        if (comma != std::string_view::npos && trimmed(text).empty()) return std::nullopt;
        const std::size_t colon = item.find(':');
        // The colon must be the second character, so "10:20/03/2026" is refused. That test comes
        // first and also guarantees that item[0] exists.
        if (colon != 1 || item[0] < '2' || item[0] > '9') return std::nullopt;
        const auto day = record::parseDay(trimmed(item.substr(2)));
        if (!day) return std::nullopt;
        std::string& kept = days[item[0] - '0'];
        // A new map entry starts as an empty string, which sorts before any day, so the first day
        // is taken as it is. For "7:20/03/2026,7:18/03/2026" the later 2026-03-20 stays.
        kept = std::max(kept, *day);
    }
    if (days.empty()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& [d, day] : days) out.push_back(std::to_string(d) + ":" + day);
    return out;
}

}  // namespace

// Compares the key exactly, without the leading "--", and returns null for an unknown one, so
// callers must test the result. The pointer leads into the table itself and suits indexOf.
const Choice* findChoice(std::string_view key) {
    for (const Choice& row : choiceRows())
        if (row.key == key) return &row;
    return nullptr;
}

// Subtracts addresses, so row must be an element of choiceRows(), as findChoice returns it; a copy
// of a row would give a meaningless number.
std::size_t indexOf(const Choice& row) {
    return static_cast<std::size_t>(&row - choiceRows().data());
}

std::string whatItNeeds(const Choice& row) {
    return (row.acceptsMany ? "servono " : "serve ") + std::string(row.accepts);
}

std::string shownValue(const Choice& row, const TeacherChoices& c) {
    switch (row.kind) {
        case K::YesNo:
            return yesNoText(field<bool>(row, c));
        case K::Seconds: {
            const int ms = field<int>(row, c);
            // 0 stands for off and is written "no"; otherwise 1500 with the divisor 1000 is one
            // and a half seconds.
            return ms ? decimalText(ms, 1000) : "no";
        }
        case K::Scale:
            return decimalText(field<int>(row, c), 100);
        case K::Milliseconds:
            return std::to_string(field<int>(row, c));
        case K::Switches: {
            std::string text;
            for (const std::string& n : field<std::vector<std::string>>(row, c))
                text += (text.empty() ? "" : ",") + n;
            return text.empty() ? std::string("no") : text;
        }
        case K::Name: {
            const std::string& name = field<std::string>(row, c);
            return name.empty() ? std::string(loginNameMark) : name;
        }
        case K::Folder: {
            const std::string& folder = field<std::string>(row, c);
            return folder.empty() ? std::string("no") : folder;
        }
        case K::Language:
            return field<std::string>(row, c);
        case K::Word: {
            const int at = field<int>(row, c);
            // The sign is tested before the cast, since a negative number would turn into a huge
            // index. A number with no word gives an empty text.
            return at >= 0 && static_cast<std::size_t>(at) < row.words.size()
                       ? std::string(row.words[static_cast<std::size_t>(at)])
                       : std::string();
        }
        case K::Reopened: {
            std::string text;
            // Turns "7:2026-03-20" into "7:20/03/2026" by position: the denominator and colon at
            // 0, the year at 2, the month at 7, the day at 10. The length test keeps substr within
            // the text, and entries of another length are left out.
            for (const std::string& r : field<std::vector<std::string>>(row, c))
                if (r.size() == 12)
                    text += (text.empty() ? "" : ",") + r.substr(0, 2) + r.substr(10, 2) + "/" +
                            r.substr(7, 2) + "/" + r.substr(2, 4);
            return text.empty() ? std::string("no") : text;
        }
        case K::Days: {
            std::string text;
            // The same by position for "2026-10-31": day at 8, month at 5, year at 0, giving
            // "31/10/2026".
            for (const std::string& d : field<std::vector<std::string>>(row, c))
                if (d.size() == 10)
                    text += (text.empty() ? "" : ",") + d.substr(8, 2) + "/" + d.substr(5, 2) + "/" +
                            d.substr(0, 4);
            return text.empty() ? std::string("no") : text;
        }
        case K::Code: {
            const std::string& code = field<std::string>(row, c);
            return code.empty() ? std::string("no") : code;
        }
    }
    return {};
}

// A case that takes the text writes the member and returns an empty string; one that does not
// breaks out to the shared refusal at the end. Name and Folder return messages of their own. The
// parsing is finished before the member is touched, which keeps the old value when the text is
// refused.
std::string takeValue(const Choice& row, std::string_view text, TeacherChoices& c, const Places& places) {
    switch (row.kind) {
        case K::YesNo:
            if (const auto on = parseYesNo(text)) {
                field<bool>(row, c) = *on;
                return {};
            }
            break;
        case K::Seconds:
            if (const auto ms = parseSeconds(text, row.min, row.max)) {
                field<int>(row, c) = *ms;
                return {};
            }
            // Comparing the optional with false matches an explicit no and nothing else:
            // unreadable text yields no value, which is not equal to false, and a yes falls
            // through to the refusal.
            if (parseYesNo(text) == false) {
                field<int>(row, c) = 0;
                return {};
            }
            break;
        case K::Scale:
            if (const auto hundredths = parseHundredths(text, row.min, row.max)) {
                field<int>(row, c) = *hundredths;
                return {};
            }
            break;
        case K::Milliseconds:
            if (const auto ms = parseMilliseconds(text, row.max)) {
                field<int>(row, c) = *ms;
                return {};
            }
            break;
        case K::Switches:
            // Switch names come before yes and no because "0" is both a key the row offers and a
            // way of writing no; tried the other way round, it would clear the switches.
            if (auto names = parseSwitches(text)) {
                field<std::vector<std::string>>(row, c) = std::move(*names);
                return {};
            }
            if (parseYesNo(text) == false) {
                field<std::vector<std::string>>(row, c).clear();
                return {};
            }
            break;
        case K::Name: {
            const std::string_view name = trimmed(text);
            if (const std::string problem = names::problemWithName(name); !problem.empty())
                return "\"" + printable(text) + "\" non va bene: " + problem;
            // What --impostazioni shows when no pupil is named means the same in a file.
            field<std::string>(row, c) = name == loginNameMark ? std::string() : std::string(name);
            return {};
        }
        case K::Folder:
            return takeFolder(row, text, field<std::string>(row, c), places);
        case K::Language:
            if (const auto language = languageOfCode(text)) {
                // Stores the code from the language table rather than the teacher's own text, so
                // the member holds one spelling per language.
                field<std::string>(row, c) = std::string(infoOf(*language).code);
                return {};
            }
            break;
        case K::Word: {
            const std::string_view word = trimmed(text);
            for (std::size_t i = 0; i < row.words.size(); ++i)
                if (row.words[i] == word) {
                    // Stores the word's place: "adattiva" is the second of the practice words, so
                    // the member becomes 1.
                    field<int>(row, c) = static_cast<int>(i);
                    return {};
                }
            break;
        }
        case K::Reopened:
            if (auto reopened = parseReopened(text)) {
                // The new list replaces the old one as a whole; nothing is merged with
                // denominators reopened earlier.
                field<std::vector<std::string>>(row, c) = std::move(*reopened);
                return {};
            }
            if (parseYesNo(text) == false) {
                field<std::vector<std::string>>(row, c).clear();
                return {};
            }
            break;
        case K::Days:
            if (auto days = parseDays(text)) {
                field<std::vector<std::string>>(row, c) = std::move(*days);
                return {};
            }
            if (parseYesNo(text) == false) {
                field<std::vector<std::string>>(row, c).clear();
                return {};
            }
            break;
        case K::Code: {
            const std::string_view code = trimmed(text);
            // No is tested before the characters, as "no" would otherwise pass as a code of two
            // letters.
            if (parseYesNo(code) == false) {
                field<std::string>(row, c).clear();
                return {};
            }
            // Spelled out as ASCII ranges so the answer does not depend on the locale; the bytes
            // of an accented letter in UTF-8 fall outside them.
            const auto fits = [](char ch) {
                return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                       ch == '-' || ch == '_' || ch == '.';
            };
            // A code stands for a name where anyone may read it: it says
            // nothing but itself, and reads as no option.
            if (code.size() < static_cast<std::size_t>(row.min) ||
                code.size() > static_cast<std::size_t>(row.max) || code.front() == '-' ||
                !std::all_of(code.begin(), code.end(), fits) || parseYesNo(code))
                break;
            // Reached with 1 to 20 allowed characters, such as "A07". The length test runs before
            // front(), which an empty code could not answer, and a word that reads as yes is
            // refused as well, so "1" cannot be a code.
            field<std::string>(row, c) = std::string(code);
            return {};
        }
    }
    return refused(row, text);
}

}  // namespace melvora::settings
