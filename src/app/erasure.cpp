/*
 * Erases a pupil or a whole school year from the class folder and this computer, and reports the
 * outcome as lines to print and an exit status. Both functions let the record code remove the
 * answers first and gather what happened in one record::Erased, which told turns into messages at
 * the end. For a pupil, the profile and launchers follow only if the answers went without a
 * problem.
 */
#include "app/erasure.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "app/launcherentry.h"
#include "app/profiles.h"
#include "record/filelayer.h"
#include "record/recorderasure.h"
#include "record/recordnames.h"

namespace melvora::erasure {

namespace {

// Appends without clearing, so it must run once, when `erased` is complete; a second call would
// repeat the lines.
void told(const record::Erased& erased, Outcome& out) {
    for (const std::string& p : erased.removed) out.done.push_back("Cancellato: " + p);
    for (const std::string& p : erased.rewritten) out.done.push_back("Tolte le sue righe da: " + p);
    for (const std::string& p : erased.problems) out.problems.push_back(p);
}

// lstat does not follow links, so a symbolic link is not a regular file here and is left alone,
// like a folder or a missing path.
bool isFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

Outcome erasePupil(const Places& places, const std::string& pupil) {
    Outcome out;
    record::Erased erased;
    record::erasePupilRecords(places.classFolder, places.waitingRoot, pupil, erased);
    // The profile, by the name the profiles give it. While answers of the
    // pupil are left, the pupil stays in the class, with their launchers,
    // so that the teacher's window can try again.
    const std::string profile = profiles::pathOf(places.classFolder, pupil);
    // Must come before the unlinking below. The message about the profile is added only if there
    // is one to keep.
    if (!erased.problems.empty()) {
        if (isFile(profile))
            erased.problems.push_back("il profilo " + profile +
                                      " resta, finch\u00e9 non si possono cancellare tutte le sue risposte");
        told(erased, out);
        out.status = 1;
        return out;
    }
    if (isFile(profile)) {
        // A failure here does not stop the work: the launchers are still tried, and the status
        // tells of it at the end.
        if (::unlink(profile.c_str()) == 0)
            erased.removed.push_back(profile);
        else
            erased.problems.push_back(profile + ": non si pu\u00f2 cancellare (" + record::errorText(errno) +
                                      ")");
    }
    // A launcher of this name that starts another class's pupil stays.
    for (const std::string& folder : places.launcherFolders) {
        const std::string path = folder + "/" + launcher::fileNameOf(pupil);
        if (!isFile(path)) continue;
        std::ifstream in(path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        // The file name alone does not settle whose launcher it is, so its content must start this
        // pupil of this class.
        if (!launcher::startsPupil(text, places.classFolder, pupil)) continue;
        if (::unlink(path.c_str()) == 0)
            erased.removed.push_back(path);
        else
            erased.problems.push_back(path + ": non si pu\u00f2 cancellare (" + record::errorText(errno) +
                                      ")");
    }
    told(erased, out);
    // Only when nothing was erased and nothing failed is the name reported as unknown; after a
    // failure that message would mislead.
    if (!erased.any() && erased.problems.empty())
        out.problems.push_back("nessun file dell'alunno \u00ab" + pupil + "\u00bb in " + places.classFolder +
                               ": nessuna risposta, nessun profilo, nessuna icona su questo computer");
    // Zero needs both something erased and no problem: three files removed and one refused still
    // gives 1.
    out.status = erased.any() && erased.problems.empty() ? 0 : 1;
    return out;
}

// `today` is passed in rather than read from the clock and goes on to the record code with the
// year.
Outcome eraseSchoolYear(const Places& places, std::string_view typedYear, const std::string& today) {
    Outcome out;
    const std::string year = record::schoolYearTyped(typedYear);
    // An empty result means the text was not understood as a school year, and nothing has been
    // touched yet.
    if (year.empty()) {
        out.problems.push_back(
            "\"" + std::string(typedYear) +
            "\" non \u00e8 un anno scolastico: si scrive come 2025/26 (dal 1\u00b0 settembre "
            "2025 al 31 agosto 2026)");
        out.status = 1;
        return out;
    }
    record::Erased erased;
    record::eraseSchoolYear(places.classFolder, places.waitingRoot, year, today, erased);
    told(erased, out);
    if (!erased.any() && erased.problems.empty())
        out.problems.push_back("nessuna risposta dell'anno scolastico " + record::schoolYearShown(year) +
                               " in " + places.classFolder);
    out.status = erased.any() && erased.problems.empty() ? 0 : 1;
    return out;
}

}  // namespace melvora::erasure
