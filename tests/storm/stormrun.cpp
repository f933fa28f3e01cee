// Running the storm, replaying a run and shrinking what broke a rule.
#include <algorithm>
#include <sstream>

#include "storm/storm.h"

namespace melvora::storm {

// Fires random events at a subject until a rule breaks, then looks for a short sequence that
// breaks the same rule. run() draws a separate seed for each run, so a failing run can be opened
// again without those before it. shrink() tries shorter candidates through replay(), which opens a
// fresh window each time. ruleOf() makes two failures comparable by dropping what was seen after
// the colon; a text without a colon is kept whole.
std::string ruleOf(const std::string& broken) {
    return broken.substr(0, broken.find(':'));
}

// The first check comes after the first event, so an empty sequence returns false. The failure is
// left untouched when nothing breaks.
bool replay(Subject& subject, std::uint64_t seed, const std::vector<Event>& events, Failure& failure) {
    subject.open(seed);
    for (std::size_t i = 0; i < events.size(); ++i) {
        subject.fire(events[i]);
        std::string broken = subject.check();
        if (!broken.empty()) {
            failure = {i, std::move(broken)};
            return true;
        }
    }
    return false;
}

std::vector<Event> shrink(Subject& subject, std::uint64_t seed, std::vector<Event> events,
                          const std::string& rule) {
    // Keeps `candidate`, cut after the event that breaks the rule, if the same rule breaks.
    auto stillFails = [&](std::vector<Event>& candidate) {
        Failure f;
        // A candidate that breaks another rule is turned down; otherwise shrinking could drift to
        // a different fault from the one being reported.
        if (!replay(subject, seed, candidate, f) || ruleOf(f.broken) != rule) return false;
        candidate.resize(f.at + 1);
        return true;
    };
    // If the sequence does not break the rule again on replay, there is nothing to shrink by and
    // it goes back as it came.
    if (!stillFails(events)) return events;
    std::size_t parts = 2;
    while (events.size() >= 2) {
        // Rounded up so that the pieces cover the whole sequence: 5 events in 2 parts give a chunk
        // of 3, hence pieces of 3 and 2.
        const std::size_t chunk = (events.size() + parts - 1) / parts;
        bool removed = false;
        for (std::size_t start = 0; start < events.size(); start += chunk) {
            std::vector<Event> candidate(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(start));
            const std::size_t end = std::min(events.size(), start + chunk);
            candidate.insert(candidate.end(), events.begin() + static_cast<std::ptrdiff_t>(end),
                             events.end());
            if (stillFails(candidate)) {
                events = std::move(candidate);
                // The sequence has changed length, so the search starts again from its beginning
                // with pieces of a newly computed size.
                parts = std::max<std::size_t>(parts - 1, 2);
                removed = true;
                break;
            }
        }
        if (removed) continue;
        // At this point the chunk was 1 and each event had been left out in turn without success.
        // No single event can be dropped, though a shorter sequence of another shape may exist.
        if (parts >= events.size()) break;
        parts = std::min(events.size(), parts * 2);
    }
    return events;
}

Report run(Subject& subject, std::uint64_t seed, std::uint64_t count, std::size_t runLength, bool checked) {
    Report report;
    report.subject = subject.name();
    Dice master(seed);
    std::vector<Event> events;
    events.reserve(runLength);
    while (report.eventsFired < count) {
        const std::uint64_t runSeed = master.next();
        Dice dice(runSeed);
        // The last run is cut to what remains: a count of 5000 with runs of 2000 gives 2000, 2000
        // and 1000. runLength must be at least 1 for the loop to advance.
        const auto length =
            static_cast<std::size_t>(std::min<std::uint64_t>(runLength, count - report.eventsFired));
        events.clear();
        subject.open(runSeed);
        if (checked) {
            // The rules hold from the opening, before any event.
            std::string broken = subject.check();
            if (!broken.empty()) {
                report.failed = true;
                // The shortest sequence stays empty here, and text() reports 0 events after the
                // opening.
                report.seed = runSeed;
                report.broken = std::move(broken);
                return report;
            }
        }
        for (std::size_t i = 0; i < length; ++i) {
            events.push_back(subject.next(dice));
            subject.fire(events.back());
            ++report.eventsFired;
            if (!checked) continue;
            const std::string broken = subject.check();
            if (broken.empty()) continue;
            report.failed = true;
            report.seed = runSeed;
            report.shortest = shrink(subject, runSeed, events, ruleOf(broken));
            Failure f;
            // The text is taken again because the shorter sequence may show other values for the
            // same rule; the first text stands in if the replay breaks nothing.
            report.broken = replay(subject, runSeed, report.shortest, f) ? f.broken : broken;
            std::vector<std::string> described;
            for (const Event& e : report.shortest) described.push_back(subject.describe(e));
            report.described = std::move(described);
            return report;
        }
    }
    return report;
}

std::string Report::text() const {
    if (!failed) return subject + ": every rule held over " + std::to_string(eventsFired) + " events";
    std::ostringstream s;
    s << subject << ": broke \"" << broken << "\"\n";
    // std::dec must follow the seed, or the counts and numbers after it would print in
    // hexadecimal, with event 10 as "a".
    s << "  run seed 0x" << std::hex << seed << std::dec << "; the shortest sequence that shows it, "
      << described.size() << " event" << (described.size() == 1 ? "" : "s") << " after the window opens:\n";
    for (std::size_t i = 0; i < described.size(); ++i) s << "    " << i + 1 << ". " << described[i] << "\n";
    return s.str();
}

}  // namespace melvora::storm
