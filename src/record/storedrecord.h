#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/record.h"

namespace melvora::record {

// One line of the teacher's record as it lies in the file. Each line checks
// itself: a tag, the CRC-32 of the fields in hexadecimal, then the fields,
// separated by tabs, and a line feed. A line cut short by a crash or a power
// loss, or damaged later, fails its check and is skipped by the reader; the
// lines around it are untouched.
struct StoredRecord {
    std::string time;  // ISO 8601 with the offset: 2026-03-02T09:15:04+01:00
    std::string pupil;
    std::string machine;
    std::string session;  // one run of the program on the machine: its answers belong together
    RecordEvent event;

    std::string day() const { return time.substr(0, 10); }  // the classroom's own date
    bool operator==(const StoredRecord&) const = default;
};

std::uint32_t crc32(std::string_view bytes);

// The line, line feed included.
std::string formatLine(const StoredRecord& record);
// Nothing when the line (without its line feed) fails its check.
std::optional<StoredRecord> parseLine(std::string_view line);

// The local time now, or of `secondsSinceEpoch`, as ISO 8601 with its offset.
std::string isoTimeNow();
std::string isoTime(std::int64_t secondsSinceEpoch);
// Seconds since the epoch of such a text, nothing when it is not one.
std::optional<std::int64_t> secondsOf(std::string_view isoTime);

// The names the teacher reads for the ways of input (ways::… bits).
std::string waysText(unsigned ways);

}  // namespace melvora::record
