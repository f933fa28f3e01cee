#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/record.h"

namespace melvora {

// Keeps every event of the teacher's record, with what the pupil could see
// at the moment it was kept (`seen`, when the test sets it): a check must be
// kept before its outcome shows.
class RecordingRecord : public Record {
public:
    void keep(const RecordEvent& event) override {
        events.push_back(event);
        seenWhenKept.push_back(seen ? seen() : std::string());
    }

    std::vector<RecordEvent> events;
    std::vector<std::string> seenWhenKept;
    std::function<std::string()> seen;
};

}  // namespace melvora
