#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace melvora::settings {

// The values of the teacher's choices as a teacher writes them, and back.

inline constexpr int minScanMs = 500;
inline constexpr int maxScanMs = 10000;
inline constexpr int minDwellMs = 500;
inline constexpr int maxDwellMs = 5000;
inline constexpr int minScale = 100;
inline constexpr int maxScale = 300;
inline constexpr int maxAcceptanceMs = 2000;
inline constexpr int maxPauseMs = 3000;
inline constexpr int maxRounds = 20;
inline constexpr int maxFirstStepMs = 5000;

// Seconds from `minMs` to `maxMs` milliseconds, with a point or a comma
// ("1.5", "1,5"): in milliseconds, or nothing when the text is not such a
// number.
std::optional<int> parseSeconds(std::string_view text, int minMs, int maxMs);
// The scanning step (0.5 to 10 seconds) and the dwell (0.5 to 5 seconds).
std::optional<int> parseScanSeconds(std::string_view text);
std::optional<int> parseDwellSeconds(std::string_view text);

// Whole milliseconds from 0 to `max`, or nothing.
std::optional<int> parseMilliseconds(std::string_view text, int max);

// One or two switch names, separated by a comma, in any case: the keys' names
// ("F1".."F12", "Space", "Return", "Enter", "Tab", "Backspace", "0".."9",
// "A".."Z") or "clic" for the mouse's left button. The names as the program
// spells them, or nothing for an unknown name, a name given twice, or none.
std::optional<std::vector<std::string>> parseSwitches(std::string_view text);

// A yes or no: "sì"/"si"/"no", "vero"/"falso", "1"/"0", "true"/"false",
// "on"/"off", "yes", in any case.
std::optional<bool> parseYesNo(std::string_view text);

// A factor from `min` to `max` hundredths with a point or a comma ("1,5"):
// in hundredths, or nothing.
std::optional<int> parseHundredths(std::string_view text, int min, int max);
// The windows' scale, from 1 to 3.
std::optional<int> parseScale(std::string_view text);

// A number in units of 1/`unit` as a teacher writes it: "1,5", "2".
std::string decimalText(long value, long unit);
std::string yesNoText(bool on);

// Text from outside shown to the teacher: control bytes and bytes that are
// not UTF-8 are written as \xNN, and a long text is cut after `maxChars`
// characters with "...", so that nothing shown can drive a terminal.
std::string printable(std::string_view text, std::size_t maxChars = 60);

// A choice's sentence as a teacher reads it in a window: the hints for the
// command line ("(--voce=no la spegne)") are left to --help.
std::string withoutCommandLine(std::string_view sentence);

std::string_view trimmed(std::string_view s);
std::string lowered(std::string_view s);

// Characters, not bytes: for lining up columns of UTF-8 text.
std::size_t widthOf(std::string_view s);
// `left` padded to the column `at`, then `text` wrapped to lines of at most
// `width` characters.
std::string column(std::string left, std::size_t at, std::string_view text, std::size_t width = 100);

}  // namespace melvora::settings
