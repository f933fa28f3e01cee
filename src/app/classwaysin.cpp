/*
 * Works out one set of ways in that suits every pupil sharing a machine. profilesOf reads each
 * pupil's choices, and forTheClass merges them into the machine's: scanning pupils first, then
 * those with switches alone, then times, voice and sounds.
 */
#include "app/classwaysin.h"

#include <algorithm>

#include "app/profiles.h"
#include "app/teachersettings.h"

namespace melvora::classwaysin {

namespace {
bool scans(const TeacherChoices& c) {
    return c.automaticScanning();
}
bool usesAnyWayIn(const TeacherChoices& c) {
    return scans(c) || !c.switches.empty() || c.dwellMs > 0;
}
// Keeps at most two different switches; once two are in, further ones are dropped, so earlier
// profiles win.
void addSwitch(std::vector<std::string>& switches, const std::string& name) {
    if (switches.size() < 2 && std::ranges::find(switches, name) == switches.end()) switches.push_back(name);
}
}  // namespace

std::vector<TeacherChoices> profilesOf(std::string_view classFolder, const std::vector<std::string>& pupils) {
    std::vector<TeacherChoices> out;
    out.reserve(pupils.size());
    for (const std::string& pupil : pupils) {
        std::vector<std::string> notes;
        const settings::SettingsFile file = profiles::settingsFileOf(classFolder, pupil, notes);
        out.push_back(settings::choose({}, {file}).choices);
    }
    return out;
}

TeacherChoices forTheClass(TeacherChoices machine, const std::vector<TeacherChoices>& profiles) {
    if (std::ranges::none_of(profiles, usesAnyWayIn)) return machine;
    TeacherChoices c = machine;
    // The machine's own ways in are wiped here, so that what follows comes from the profiles
    // alone.
    c.scanStepMs = 0;
    c.restAfterRounds = 0;
    c.firstStepExtraMs = 0;
    c.switches.clear();
    c.dwellMs = 0;
    c.acceptanceMs = 0;
    c.pauseAfterMs = 0;
    bool neverRests = false;
    for (const TeacherChoices& p : profiles) {
        if (!scans(p)) continue;
        // The longest step is the slowest pace: steps of 1200 and 2000 ms give 2000.
        c.scanStepMs = std::max(c.scanStepMs, p.scanStepMs);
        c.firstStepExtraMs = std::max(c.firstStepExtraMs, p.firstStepExtraMs);
        // A pupil whose scan never rests finds it moving.
        if (p.restAfterRounds == 0) neverRests = true;
        c.restAfterRounds = std::max(c.restAfterRounds, p.restAfterRounds);
        for (const std::string& s : p.switches) addSwitch(c.switches, s);
    }
    // Zero means no rest, yet std::max would lose it: pupils with 0 and 3 rounds would get 3. It
    // is put back after the loop.
    if (neverRests) c.restAfterRounds = 0;
    // Needs the loop above finished, since whether the class scans decides how these switches are
    // used.
    for (const TeacherChoices& p : profiles) {
        if (scans(p) || p.switches.empty()) continue;
        if (c.automaticScanning()) {
            // The last switch is the press switch of a pair, or the only one of a pupil with one.
            addSwitch(c.switches, p.switches.back());
        } else if (p.switches.size() == 2 && c.switches.size() != 2) {
            // A pair replaces a single switch taken earlier: {A} followed by {B, C} leaves {B, C},
            // and a later pair changes nothing.
            c.switches = p.switches;
        } else if (c.switches.empty()) {
            c.switches = p.switches;  // a switch alone joins no other: it would become a press switch
        }
    }
    for (const TeacherChoices& p : profiles) {
        c.dwellMs = std::max(c.dwellMs, p.dwellMs);
        if (scans(p) || !p.switches.empty()) {
            c.acceptanceMs = std::max(c.acceptanceMs, p.acceptanceMs);
            c.pauseAfterMs = std::max(c.pauseAfterMs, p.pauseAfterMs);
        }
        // These start from the machine's values, so a profile can turn them on but not off.
        c.voice = c.voice || p.voice;
        c.stepSound = c.stepSound || p.stepSound;
    }
    return c;
}

}  // namespace melvora::classwaysin
