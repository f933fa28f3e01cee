#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "record/storedrecord.h"

namespace melvora::record {

// A pupil renamed in the teacher's window. Nobody rewrites the lines already
// written under the old name (they lie in other machines' files, which only
// their own writer touches): the rename is one line of its own, appended by
// the machine that made it to its own file in the class folder
// ("rinomine@MACHINE.elenco", self-checking lines like the record's), and
// the reader follows it: every line of the old name written before the
// rename is read under the new one. A pupil who takes the old name later is
// another pupil: their lines are written after the rename.
struct Rename {
    std::string time;  // ISO 8601 with the offset, as the record's lines
    std::string from;
    std::string to;
    bool operator==(const Rename&) const = default;
};

std::string renamesFileName(const std::string& machine);
std::string formatRename(const Rename& rename);  // the line, line feed included
std::optional<Rename> parseRename(std::string_view line);

// Keeps the rename in the class folder, flushed to the disk; the reason in
// Italian when it cannot, empty when kept.
std::string keepRename(const std::string& classFolder, const std::string& from, const std::string& to,
                       const std::string& machine);

// Every rename kept in a class folder, in time order, and the name each
// line is read under.
class Renames {
public:
    static Renames of(const std::string& classFolder);
    explicit Renames(std::vector<Rename> renames);
    Renames() = default;
    // The name now of a line's pupil: through every rename of that name made
    // at the line's time or after it, in order.
    std::string nameOf(const std::string& pupil, const std::string& lineTime) const;
    void follow(StoredRecord& record) const { record.pupil = nameOf(record.pupil, record.time); }
    bool empty() const { return renames_.empty(); }
    const std::vector<Rename>& all() const { return renames_; }

private:
    struct Timed {
        std::int64_t at;
        Rename rename;
    };
    std::vector<Timed> timed_;
    std::vector<Rename> renames_;
};

}  // namespace melvora::record
