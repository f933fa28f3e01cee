/*
 * Holds what a teacher's window shows about a class, its pupils and the chosen pupil's settings,
 * as plain data in view_ with its messages. A change runs in three steps: one method checks the
 * input and makes a request, a second does the disk work from that request alone, and a third
 * folds the answer back into view_. An answer for a class folder no longer chosen leaves the view
 * as it is. The one-call forms such as setValue run the three steps in a row. After each reading,
 * showClass and showProfile rebuild the selection and the rows, with the pupil's profile set in
 * front of the computer's own files.
 */
#include "app/teacherdesk.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/erasure.h"
#include "app/profiles.h"
#include "app/pupilcodes.h"
#include "record/recordnames.h"
#include "record/renames.h"

namespace melvora {

namespace {

using settings::Choice;
using settings::ChoiceKind;

// The record's folder and the pupil's name are the class and the pupil
// themselves, never a profile's choice.
bool belongsInAProfile(const Choice& row) {
    // rowCount() and showRows() both filter with this, so the count agrees with the rows a
    // selected pupil gets.
    return row.kind != ChoiceKind::Name && row.kind != ChoiceKind::Folder;
}

// Only spaces and tabs at the ends go: "  Anna B " has its first letter at 2 and its last at 7, so
// 6 characters stay, "Anna B". A name of blanks alone gives an empty string, which valueToSave()
// takes as a wish to clear the choice.
std::string trimmedName(std::string_view name) {
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(name.substr(first, name.find_last_not_of(" \t") - first + 1));
}

// "Anna" and "anna" are one file on a shared Windows drive: they are one name.
bool sameName(std::string_view a, std::string_view b) {
    // Only the letters A to Z are folded; accented letters are compared byte by byte, so "È" and
    // "è" stay two names. With both ends given, std::equal is false for different lengths: "Ann"
    // is not "Anna".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// A few words from below (the profiles, the launchers) as a sentence.
std::string sentence(std::string words) {
    // An empty text stays empty, and a full stop already there is not doubled: "disco pieno"
    // becomes "Disco pieno.". A first letter outside a to z is left alone.
    if (!words.empty() && words[0] >= 'a' && words[0] <= 'z')
        words[0] = static_cast<char>(words[0] - 'a' + 'A');
    if (!words.empty() && words.back() != '.') words += '.';
    return words;
}

std::string inQuotes(std::string_view name) {
    return "\u00ab" + std::string(name) + "\u00bb";
}

}  // namespace

// Gives each label the byte position of its access key, first come first served: with nothing
// taken, "Salva" gets 0 for its S, and "Scegli", whose S is now gone, gets 1 for its c. The
// letters in taken must be lower case, because that is how they are looked up.
std::vector<std::optional<std::size_t>> accessKeys(const std::vector<std::string>& labels,
                                                   std::string taken) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const auto free = [&](char c) {
        return ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) &&
               taken.find(lower(c)) == std::string::npos;
    };
    std::vector<std::optional<std::size_t>> keys;
    for (const std::string& label : labels) {
        std::optional<std::size_t> at;
        // The start of any word comes before a letter inside one: with c taken, "Cambia nome" gets
        // the n at 7, not the a at 1. The second loop runs only if no word start was free.
        for (std::size_t i = 0; i < label.size() && !at; ++i)
            if ((i == 0 || label[i - 1] == ' ') && free(label[i])) at = i;
        for (std::size_t i = 0; i < label.size() && !at; ++i)
            if (free(label[i])) at = i;
        if (at) taken += lower(label[*at]);
        // A label with no free letter still adds an empty entry, so that keys[i] goes on belonging
        // to labels[i].
        keys.push_back(at);
    }
    return keys;
}

std::size_t TeacherDesk::rowCount() {
    const auto rows = settings::choiceRows();
    return static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), belongsInAProfile));
}

// A missing or unusable class folder does not stop the desk from being made: the message says what
// is wrong and chooseClass() can be called again. The order of the files matters, since showRows()
// takes the first as the user's.
TeacherDesk::TeacherDesk(std::vector<settings::SettingsFile> files, settings::Places places,
                         std::string classFolder)
    : files_(std::move(files)), places_(std::move(places)) {
    if (classFolder.empty())
        say(std::string(noClassText));
    else
        chooseClass(classFolder);
}

// Each message replaces the one before, so the last call wins. A method that wants to quote
// another's message has to read view_.message before it speaks itself.
void TeacherDesk::say(std::string message, bool problem) {
    view_.message = std::move(message);
    view_.messageIsProblem = problem;
}

// The pointer leads into view_.pupils, which showClass() replaces: code that needs the name after
// that call copies it first. It is null while nobody is selected.
const std::string* TeacherDesk::pupil() const {
    return view_.selected ? &view_.pupils[*view_.selected] : nullptr;
}

bool TeacherDesk::chooseClass(std::string_view folder) {
    // The slashes at the end go, so that one folder has one spelling: answers are matched to the
    // class by comparing these strings. The root "/" alone is kept.
    std::string path(folder);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::error_code ec;
    if (path.empty() || path.front() != '/') {
        say("Serve il percorso completo della cartella della classe (per esempio /srv/classe-3b/registro).",
            true);
        return false;
    }
    // The form with ec does not throw: a folder that cannot be looked at counts as not there. On
    // this way out, as on the one above, the class chosen before stays in the view.
    if (!std::filesystem::is_directory(path, ec)) {
        say("La cartella " + inQuotes(path) + " non c'\u00e8: scegline un'altra.", true);
        return false;
    }
    view_.classFolder = path;
    view_.canEditPupils = true;
    // Nobody is selected yet, so no profile is read and there is no problem to report: the
    // returned text can be dropped.
    loadPupils(std::nullopt);
    say(view_.pupils.empty() ? "Nella classe non c'\u00e8 ancora nessun alunno: aggiungine uno."
                             : "Scegli un alunno per vedere le sue scelte.");
    return true;
}

std::string TeacherDesk::loadPupils(std::optional<std::string> select) {
    return showClass(profiles::pupilsIn(view_.classFolder), std::move(select), std::nullopt);
}

// Puts a freshly read class into the view. The selection is found again by name because positions
// move: Luca at 1 after Anna is at 2 once Bruno comes between them. The result is the profile's
// problem as a sentence, or empty. It also empties refused_, so a caller that wants the refused
// texts kept must copy them, put them back and call showRows().
std::string TeacherDesk::showClass(std::vector<std::string> pupils, std::optional<std::string> select,
                                   std::optional<settings::SettingsFile> profile) {
    view_.pupils = std::move(pupils);
    view_.selected.reset();
    if (select) {
        const auto at = std::find(view_.pupils.begin(), view_.pupils.end(), *select);
        if (at != view_.pupils.end()) view_.selected = static_cast<std::size_t>(at - view_.pupils.begin());
    }
    refused_.clear();
    // With no profile handed in it is read from the disk here. If the wanted pupil is no longer in
    // the list, the given profile is left aside and loadProfile() clears the rows without reading
    // anything.
    if (!profile || !pupil()) return loadProfile();
    profileFile_ = std::move(*profile);
    return showProfile();
}

// A copy of what the next reading needs, so that readClass() can work without looking at the view.
// It is empty until a class is chosen.
std::optional<std::pair<std::string, std::optional<std::string>>> TeacherDesk::readingWanted() const {
    if (view_.classFolder.empty()) return std::nullopt;
    return std::pair{view_.classFolder, pupil() ? std::optional<std::string>(*pupil()) : std::nullopt};
}

// Works from its arguments alone and touches no member. The pupil's name travels with the result,
// which lets refresh() notice that the selection has changed since.
ClassReading TeacherDesk::readClass(const std::string& classFolder, const std::optional<std::string>& pupil) {
    ClassReading reading;
    reading.pupils = profiles::pupilsIn(classFolder);
    reading.pupil = pupil;
    std::vector<std::string> notes;
    if (pupil) reading.profile = profiles::settingsFileOf(classFolder, *pupil, notes);
    return reading;
}

bool TeacherDesk::refresh() {
    const auto wanted = readingWanted();
    return wanted && refresh(readClass(wanted->first, wanted->second));
}

// True only when the pupils or the rows shown have changed. Otherwise the message is left alone,
// so a refresh that finds nothing new does not wipe out what the teacher was last told.
bool TeacherDesk::refresh(const ClassReading& reading) {
    if (view_.classFolder.empty()) return false;
    const std::vector<std::string> pupilsBefore = view_.pupils;
    const std::vector<DeskRow> rowsBefore = view_.rows;
    const std::optional<std::string> chosen = pupil() ? std::optional<std::string>(*pupil()) : std::nullopt;
    if (chosen != reading.pupil) return false;  // read for another pupil: the window asks again
    const auto refused = refused_;
    const std::string problem =
        showClass(reading.pupils, chosen, chosen ? std::optional(reading.profile) : std::nullopt);
    if (view_.selected) {
        // What the teacher typed and was refused stays in sight.
        refused_ = refused;
        showRows();
    }
    // The rows carry the refused texts too, so they are compared only now that those are back in
    // place; compared earlier, a row with a refused value would look changed.
    if (view_.pupils == pupilsBefore && view_.rows == rowsBefore) return false;
    // A vanished pupil is tested first, because their rows are gone as well and the last case
    // would otherwise be a wrong explanation. When only the list of pupils changed, the view is
    // new but nothing is said.
    if (chosen && !view_.selected)
        say(*chosen + " non \u00e8 pi\u00f9 nella classe: l'ha tolto un'altra finestra.");
    else if (!problem.empty())
        say(problem, true);
    else if (chosen && view_.rows != rowsBefore)
        say("Le scelte di " + *chosen +
            " sono state cambiate da un'altra finestra: qui ora vedi quelle di adesso.");
    return true;
}

void TeacherDesk::selectPupil(std::size_t index) {
    // Choosing the same pupil again does nothing, which keeps their refused texts on the rows.
    if (index >= view_.pupils.size() || view_.selected == index) return;
    view_.selected = index;
    // The refused texts are stored by setting, not by pupil: left here, they would appear on the
    // next pupil's rows.
    refused_.clear();
    if (const std::string problem = loadProfile(); !problem.empty())
        say(problem, true);
    else
        say("Le scelte di " + *pupil() + ": ogni cambiamento \u00e8 salvato subito.");
}

std::string TeacherDesk::loadProfile() {
    std::vector<std::string> notes;
    profileFile_ =
        pupil() ? profiles::settingsFileOf(view_.classFolder, *pupil(), notes) : settings::SettingsFile{};
    return showProfile();
}

// Needs profileFile_ to be set already. It works out what the profile says by itself, into
// profile_ and keys_, then has showRows() build the rows. With nobody selected it empties rows and
// heading and reports no problem.
std::string TeacherDesk::showProfile() {
    ++generation_;
    keys_.clear();
    profile_ = TeacherChoices{};
    view_.canTry = pupil() != nullptr;
    if (!pupil()) {
        view_.rows.clear();
        view_.heading.clear();
        return {};
    }
    const settings::SettingsFile& file = profileFile_;
    // The profile is resolved without files_, so the problems found are its own, and profile_
    // holds only its choices over the defaults: valueToSave() tries new values on a copy of that.
    const settings::Outcome alone = settings::choose({}, {file}, places_);
    profile_ = alone.choices;
    for (const Choice& row : settings::choiceRows())
        if (alone.origins[settings::indexOf(row)].source == file.path) keys_.insert(std::string(row.key));
    showRows();
    // A file refused as a whole is reported before any single setting, and of several problems
    // just the first is told.
    if (file.state == settings::SettingsFile::State::Refused) return sentence(file.problem);
    if (!alone.problems.empty()) return "Nel profilo di " + *pupil() + ": " + alone.problems.front();
    return {};
}

// Only for a selected pupil, since the name is used unchecked. It reads nothing from the disk, so
// it can be called again whenever refused_ changes.
void TeacherDesk::showRows() {
    view_.rows.clear();
    view_.heading = "Le scelte di " + *pupil();
    // The profile goes first, and the test of the origin below counts on files.front() being the
    // profile.
    std::vector<settings::SettingsFile> files{profileFile_};
    files.insert(files.end(), files_.begin(), files_.end());
    const settings::Outcome outcome = settings::choose({}, files, places_);
    for (const Choice& row : settings::choiceRows()) {
        if (!belongsInAProfile(row)) continue;
        DeskRow shown;
        shown.key = row.key;
        shown.label = row.label;
        shown.explanation = settings::withoutCommandLine(row.explanation);
        shown.accepts = settings::allowedValues(row);
        shown.yesNo = row.isYesNo();
        shown.value = settings::shownValue(row, outcome.choices);
        const settings::Origin& origin = outcome.origins[settings::indexOf(row)];
        shown.inProfile = keys_.contains(shown.key);
        if (origin.source.empty()) {
            shown.origin = "predefinita";
        } else if (origin.source == files.front().path) {
            shown.origin = "dal profilo dell'alunno";
        } else {
            const bool users = !files_.empty() && origin.source == files_.front().path;
            shown.origin = std::string(users ? "dal file dell'utente" : "dal file del sistema") + ", riga " +
                           std::to_string(origin.line);
        }
        shown.originPath = origin.source;
        // The refused text goes beside the value in force and does not replace it: the row shows
        // both what was typed and what still applies.
        if (const auto refused = refused_.find(shown.key); refused != refused_.end())
            std::tie(shown.typed, shown.problem) = refused->second;
        view_.rows.push_back(std::move(shown));
    }
}

// Shows the row as being saved and makes the request; a pupil must be selected. A new value
// appears at once, while a cleared one keeps its old value until saved() knows what applies
// instead. Texts in refused_ are not dropped yet, in case the save fails.
DeskSave TeacherDesk::saving(const std::string& key, std::optional<std::string> value, std::string done,
                             std::optional<std::pair<std::string, std::string>> typed) {
    say(std::string(savingText));
    for (DeskRow& row : view_.rows)
        if (row.key == key) {
            if (value) row.value = *value;
            row.typed.clear();
            row.problem.clear();
            row.saving = true;
        }
    return {view_.classFolder, *pupil(), key, std::move(value), std::move(done), std::move(typed)};
}

DeskSaveAnswer TeacherDesk::save(const DeskSave& change) {
    // Only this choice is written, over the profile as it is now on the
    // disk: another teacher's change made meanwhile stays. A value the same
    // as the program's own is still written: it stands against the files.
    DeskSaveAnswer answer;
    // Only a pupil's code has to be unique in the class, and clearing it cannot clash. A refusal
    // here also keeps the profile from being written, by the order of the test below.
    if (change.key == settings::codeKey && change.value)
        answer.refused = codeTaken(change.classFolder, change.pupil, *change.value);
    const std::optional<std::string_view> written =
        change.value ? std::optional<std::string_view>(*change.value) : std::nullopt;
    answer.saved = answer.refused.empty() &&
                   profiles::change(change.classFolder, change.pupil, change.key, written, answer.problem);
    if (!answer.saved && answer.refused.empty()) {
        std::error_code ec;
        // A missing profile means a pupil taken away only if the profiles' folder itself can be
        // seen; with the whole folder out of reach, the pupil is not taken for gone.
        answer.pupilGone = std::filesystem::is_directory(profiles::folderOf(change.classFolder), ec) &&
                           !std::filesystem::exists(profiles::pathOf(change.classFolder, change.pupil), ec);
    }
    std::vector<std::string> notes;
    // Read again after the attempt, whether it worked or not, so that saved() can show what is on
    // the disk.
    answer.pupils = profiles::pupilsIn(change.classFolder);
    answer.profile = profiles::settingsFileOf(change.classFolder, change.pupil, notes);
    return answer;
}

// Folds the answer in, though the teacher may have chosen another pupil meanwhile. In that case
// here is false: their selection, profile and refused texts stay, and only the message tells how
// the save went.
bool TeacherDesk::saved(const DeskSave& change, const DeskSaveAnswer& answer) {
    if (change.classFolder != view_.classFolder) return answer.saved;  // another class chosen meanwhile
    const bool here = pupil() && *pupil() == change.pupil;
    const std::optional<std::string> chosen = pupil() ? std::optional<std::string>(*pupil()) : std::nullopt;
    const auto refused = refused_;
    // The class as the save found it (a folder failing is not read as an
    // empty class); the profile read with it is the chosen pupil's only
    // when the save was theirs, else theirs stays as read.
    if (answer.saved || answer.pupilGone) {
        showClass(answer.pupils, chosen, here ? answer.profile : profileFile_);
    } else if (here) {
        // The list of pupils is left as it was, since the folder may be failing; only the profile
        // is taken from the answer.
        profileFile_ = answer.profile;
        showProfile();
    }
    if (view_.selected) refused_ = refused;
    if (answer.saved) {
        // Dropped only when the saved pupil is still the chosen one: the same key in refused_
        // would otherwise be another pupil's text.
        if (here) refused_.erase(change.key);
        if (view_.selected) showRows();
        say(change.done);
        return true;
    }
    if (!answer.refused.empty()) {
        if (here && change.typed) refused_[change.typed->first] = {change.typed->second, answer.refused};
        if (view_.selected) showRows();
        say(answer.refused, true);
        return false;
    }
    if (answer.pupilGone) {
        // A pupil taken out of the class elsewhere leaves the window's list.
        say(sentence(answer.problem), true);
        return false;
    }
    const std::string said = sentence(answer.problem) + " Riprova, o scegli un'altra cartella della classe.";
    // What the teacher typed stays in sight, to be saved again.
    if (here && change.typed) refused_[change.typed->first] = {change.typed->second, said};
    if (view_.selected) showRows();
    say(said, true);
    return false;
}

// Checks a typed value and makes the request to save it, or gives nothing back if it is refused or
// no such row exists. Blank text is a request to clear the choice.
std::optional<DeskSave> TeacherDesk::valueToSave(std::size_t index, std::string_view text) {
    if (!pupil() || index >= view_.rows.size()) return std::nullopt;
    const std::string key = view_.rows[index].key;
    const Choice* row = settings::findChoice(key);
    const std::string value = trimmedName(text);
    if (value.empty()) return clearingToSave(index);
    // Tried on a copy, so that a refused value leaves profile_ as it was.
    TeacherChoices next = profile_;
    if (std::string problem = settings::takeValue(*row, value, next, places_); !problem.empty()) {
        refused_[key] = {std::string(text), problem};
        say(problem, true);
        showRows();
        return std::nullopt;
    }
    // What is written is the value as the settings show it, not as typed. The typed text goes
    // along untrimmed, to be put back in the row if the save fails.
    return saving(key, settings::shownValue(*row, next),
                  "Salvato: " + std::string(row->label) + " " + settings::shownValue(*row, next) + " per " +
                      *pupil() + ".",
                  std::pair{key, std::string(text)});
}

// A request without a value takes the choice out of the profile, so that the computer's files or
// the default decide again.
std::optional<DeskSave> TeacherDesk::clearingToSave(std::size_t index) {
    if (!pupil() || index >= view_.rows.size()) return std::nullopt;
    const std::string key = view_.rows[index].key;
    const Choice* row = settings::findChoice(key);
    return saving(key, std::nullopt,
                  "Salvato: per " + *pupil() + " " + std::string(row->label) +
                      " ora \u00e8 come per tutti gli alunni di questo computer.");
}

bool TeacherDesk::setValue(std::size_t index, std::string_view text) {
    const std::optional<DeskSave> change = valueToSave(index, text);
    return change && saved(*change, save(*change));
}

// Gives the refusal to show, or an empty text if the code is free. The pupil's own code is passed
// over, so saving it again is allowed, and capitals make no difference: "a1" clashes with "A1".
std::string TeacherDesk::codeTaken(const std::string& classFolder, const std::string& pupil,
                                   const std::string& code) {
    if (code.empty()) return {};
    // Two pupils under one code would be one in the report.
    for (const auto& [other, theirs] : pupilCodesOf(classFolder).codeOf)
        if (other != pupil && sameName(theirs, code))
            return "Il codice " + code + " \u00e8 gi\u00e0 di " + other + ": scegline un altro.";
    return {};
}

bool TeacherDesk::clearValue(std::size_t index) {
    const std::optional<DeskSave> change = clearingToSave(index);
    return change && saved(*change, save(*change));
}

bool TeacherDesk::addPupil(std::string_view name) {
    const std::optional<DeskAdd> pupil = pupilToAdd(name);
    return pupil && added(*pupil, add(*pupil));
}

// Checks the name alone. Whether the pupil is already there is left to add(), which looks at the
// class on the disk and not at the list in the window.
std::optional<DeskAdd> TeacherDesk::pupilToAdd(std::string_view name) {
    if (!view_.canEditPupils) return std::nullopt;
    const std::string pupil = trimmedName(name);
    if (const std::string problem = launcher::problemWithName(pupil); !problem.empty()) {
        say(problem, true);
        return std::nullopt;
    }
    say(std::string(savingText));
    return DeskAdd{view_.classFolder, pupil};
}

DeskAddAnswer TeacherDesk::add(const DeskAdd& pupil) {
    DeskAddAnswer answer;
    // The class as it is now: another teacher may have added the pupil a
    // moment ago, and their profile is never written over.
    for (const std::string& other : profiles::pupilsIn(pupil.classFolder))
        if (sameName(other, pupil.pupil)) {
            // The spelling found in the class is kept: adding "anna" where there is "Anna" answers
            // "Anna" and reads her profile, so that added() can select her.
            answer.taken = other;
            answer.reading = readClass(pupil.classFolder, other);
            return answer;
        }
    answer.saved =
        profiles::save(pupil.classFolder, pupil.pupil, profiles::textOf(TeacherChoices{}), answer.problem);
    if (answer.saved) answer.reading = readClass(pupil.classFolder, pupil.pupil);
    return answer;
}

bool TeacherDesk::added(const DeskAdd& pupil, const DeskAddAnswer& answer) {
    if (pupil.classFolder != view_.classFolder) return answer.saved;  // another class chosen meanwhile
    if (!answer.taken.empty()) {
        // The pupil already there becomes the selected one, though nothing was added and the
        // result is false.
        showClass(answer.reading.pupils, answer.taken, answer.reading.profile);
        say("Nella classe c'\u00e8 gi\u00e0 " + inQuotes(answer.taken) + ".", true);
        return false;
    }
    if (!answer.saved) {
        say(sentence(answer.problem), true);
        return false;
    }
    showClass(answer.reading.pupils, pupil.pupil, answer.reading.profile);
    say("Ho aggiunto " + pupil.pupil + ". Ora scegli come lavora: ogni cambiamento \u00e8 salvato subito.");
    return true;
}

bool TeacherDesk::renamePupil(std::string_view newName) {
    // An unchanged name counts as done. pupilToRename() gives no request for it, which would come
    // out as a failure below.
    if (pupil() && trimmedName(newName) == *pupil()) return true;
    const std::optional<DeskRename> change = pupilToRename(newName);
    return change && renamed(*change, rename(*change));
}

std::optional<DeskRename> TeacherDesk::pupilToRename(std::string_view newName) {
    if (!pupil()) return std::nullopt;
    const std::string from = *pupil();
    const std::string to = trimmedName(newName);
    if (to == from) return std::nullopt;
    if (const std::string problem = launcher::problemWithName(to); !problem.empty()) {
        say(problem, true);
        return std::nullopt;
    }
    // The pupil's own name is passed over, so that only its capitals can be changed, from "anna"
    // to "Anna".
    for (const std::string& other : view_.pupils)
        if (other != from && sameName(other, to)) {
            say("Nella classe c'\u00e8 gi\u00e0 " + inQuotes(other) + ": scegli un altro nome.", true);
            return std::nullopt;
        }
    say(std::string(savingText));
    return DeskRename{view_.classFolder, from, to};
}

DeskRenameAnswer TeacherDesk::rename(const DeskRename& pupil) {
    DeskRenameAnswer answer;
    answer.renamed = profiles::rename(pupil.classFolder, pupil.from, pupil.to, answer.problem);
    // Only once the profile has its new name: a rename noted after a failure would lead the
    // answers to a name with no profile.
    if (answer.renamed)  // the answers follow the name
        record::keepRename(pupil.classFolder, pupil.from, pupil.to, record::machineName());
    // Read under whichever name the pupil now has, so the profile matches both outcomes.
    answer.reading = readClass(pupil.classFolder, answer.renamed ? pupil.to : pupil.from);
    return answer;
}

bool TeacherDesk::renamed(const DeskRename& change, const DeskRenameAnswer& answer) {
    if (change.classFolder != view_.classFolder) return answer.renamed;  // another class chosen meanwhile
    if (!answer.renamed) {
        say(sentence(answer.problem), true);
        return false;
    }
    const std::string& from = change.from;
    const std::string& to = change.to;
    // Must come before makeLaunchers(), which writes for the selected pupil: from here on that is
    // the new name. If no icon of the old name was removed, none is made.
    showClass(answer.reading.pupils, to, answer.reading.profile);
    // A launcher left with the old name would start the lesson with nobody's
    // choices: it follows the name.
    if (removeLaunchers(from) == 0) {
        say(from + " ora si chiama " + to + ".");
        return true;
    }
    // The reason is in view_.message, left there by makeLaunchers(), and is copied into the new
    // sentence before say() replaces it. The result is false although the name itself has changed.
    if (!makeLaunchers()) {
        say(from + " ora si chiama " + to + ", ma la sua icona non si pu\u00f2 rifare: " + view_.message,
            true);
        return false;
    }
    say(from + " ora si chiama " + to + ", e la sua icona " + inQuotes(launcher::titleOf(to)) + ".");
    return true;
}

std::string TeacherDesk::removalQuestion() const {
    if (!pupil()) return {};
    return "Vuoi togliere " + *pupil() +
           " dalla classe? Le sue scelte si perdono; le risposte gi\u00e0 date restano nel registro, a meno "
           "che tu scelga di cancellarle.";
}

bool TeacherDesk::removePupil(bool eraseAnswers) {
    const std::optional<DeskRemove> pupil = pupilToRemove(eraseAnswers);
    return pupil && removed(*pupil, remove(*pupil));
}

// The applications folder, then the desktop if there is one. Without launchers_ the list is empty,
// and a removal then looks for no icons.
std::vector<std::string> TeacherDesk::launcherFolders() const {
    std::vector<std::string> folders;
    if (!launchers_) return folders;
    folders.push_back(launchers_->applications);
    if (launchers_->desktop) folders.push_back(*launchers_->desktop);
    return folders;
}

std::optional<DeskRemove> TeacherDesk::pupilToRemove(bool eraseAnswers) {
    if (!pupil()) return std::nullopt;
    say(eraseAnswers ? "Cancellazione\u2026" : std::string(savingText));
    // The folders are copied into the request, so that remove() needs nothing from the desk while
    // it works.
    return DeskRemove{view_.classFolder, *pupil(), eraseAnswers, waitingRoot_, launcherFolders()};
}

DeskRemoveAnswer TeacherDesk::remove(const DeskRemove& pupil) {
    DeskRemoveAnswer answer;
    if (pupil.erase) {
        answer.erased =
            erasure::erasePupil({pupil.classFolder, pupil.waitingRoot, pupil.launcherFolders}, pupil.pupil);
        // A profile that could not go keeps the pupil in the list, chosen again.
        answer.reading = readClass(pupil.classFolder, pupil.pupil);
        return answer;
    }
    // The icons go only after the profile has gone: if that fails, the pupil is still in the class
    // and keeps a working icon.
    answer.removed = profiles::remove(pupil.classFolder, pupil.pupil, answer.problem);
    if (answer.removed)
        answer.launchers = removeLaunchersIn(pupil.launcherFolders, pupil.classFolder, pupil.pupil);
    answer.reading = readClass(pupil.classFolder, std::nullopt);
    return answer;
}

bool TeacherDesk::removed(const DeskRemove& pupil, const DeskRemoveAnswer& answer) {
    if (pupil.classFolder != view_.classFolder) return answer.removed;  // another class chosen meanwhile
    const std::string& gone = pupil.pupil;
    if (!pupil.erase) {
        if (!answer.removed) {
            say(sentence(answer.problem), true);
            return false;
        }
        showClass(answer.reading.pupils, std::nullopt, std::nullopt);
        say(gone + " non \u00e8 pi\u00f9 nella classe." +
            (answer.launchers > 0 ? " Ho tolto anche la sua icona." : ""));
        return true;
    }
    const erasure::Outcome& out = answer.erased;
    // Selects the pupil again only if their profile is still there; otherwise the name is not
    // found and the rows are cleared.
    showClass(answer.reading.pupils, gone, answer.reading.profile);
    // "Cancellato: " a file gone whole, "Tolte le sue righe da: " one of
    // the older layout the pupil shared with others, kept without them.
    const auto files =
        static_cast<std::size_t>(std::count_if(out.done.begin(), out.done.end(), [](const std::string& d) {
            return d.starts_with("Cancellato: ");
        }));
    // What is not a deleted file counts as a shared one: of 5 entries with 3 starting "Cancellato:
    // ", 2 are kept, which reads "3 file cancellati, e le sue righe tolte da 2 file di altri".
    const std::size_t kept = out.done.size() - files;
    const auto many = [](std::size_t n) { return std::to_string(n) + " file"; };
    const std::string count = many(files) + (files == 1 ? " cancellato" : " cancellati") +
                              (kept ? ", e le sue righe tolte da " + many(kept) + " di altri" : "");
    if (out.status == 0) {
        say(gone + " non \u00e8 pi\u00f9 nella classe, e ho cancellato le sue risposte: " + count +
            ", nella cartella della classe e su questo computer.");
        return true;
    }
    // Files already erased stay erased when others fail, so the message gives that count first and
    // then the problems, joined by semicolons.
    std::string said = out.done.empty()
                           ? "Non ho potuto cancellare niente di " + gone + ": "
                           : "Di " + gone + ": " + count + ", ma non tutto si \u00e8 potuto cancellare: ";
    for (std::size_t i = 0; i < out.problems.size(); ++i) said += (i ? "; " : "") + out.problems[i];
    say(sentence(said) + " Riprova quando la cartella della classe risponde.", true);
    return false;
}

int TeacherDesk::removeLaunchers(const std::string& pupil) {
    return removeLaunchersIn(launcherFolders(), view_.classFolder, pupil);
}

// Returns how many icons were deleted, at most one for each folder. A file that is missing or
// cannot be deleted is not counted and does not stop the search in the other folders.
int TeacherDesk::removeLaunchersIn(const std::vector<std::string>& folders, const std::string& classFolder,
                                   const std::string& pupil) {
    int removed = 0;
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + launcher::fileNameOf(pupil);
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Only a launcher of this pupil and class: another class's pupil of
        // the same name keeps theirs.
        if (in && launcher::startsPupil(text.str(), classFolder, pupil) && std::remove(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

// Each row's value in force is passed, defaults included, so that the trial works as the window
// shows. The last argument turns the record off, which keeps the trial's answers out of it.
std::vector<std::string> TeacherDesk::trialArguments() const {
    std::vector<std::string> arguments;
    for (const DeskRow& row : view_.rows) arguments.push_back("--" + row.key + "=" + row.value);
    arguments.push_back("--" + std::string(settings::recordKey) + "=no");
    return arguments;
}

// Needs a selected pupil, whose name goes into the message. canTry stays false until trialEnded()
// or until a profile is shown again.
void TeacherDesk::trialStarted() {
    view_.canTry = false;
    say("Prova di " + *pupil() + " in corso: chiudi la finestra della prova per tornare qui.");
}

void TeacherDesk::trialEnded(std::string_view problem) {
    view_.canTry = pupil() != nullptr;
    if (problem.empty())
        say("Prova finita. Le risposte date durante la prova non sono nel registro.");
    else
        say("Non riesco ad avviare la prova: " + std::string(problem) + ".", true);
}

// Without a pupil or launchers_ it returns false and says nothing; the other ways out leave a
// message, which renamed() may quote.
bool TeacherDesk::makeLaunchers() {
    if (!pupil() || !launchers_) return false;
    const auto& [program, icon, applications, desktop] = *launchers_;
    const launcher::Entry entry{program, view_.classFolder, *pupil(), icon};
    const std::string text = launcher::textOf(entry);
    const std::string file = launcher::fileNameOf(*pupil());
    std::string problem;
    if (!launcher::writeFile(applications + "/" + file, text, false, problem)) {
        say(problem, true);
        return false;
    }
    std::string made = "Ho creato l'icona " + inQuotes(launcher::titleOf(*pupil())) + " nel menu Istruzione";
    if (desktop) {
        // If the desktop copy fails, the one in the menu stays, and the message says which of the
        // two was made.
        if (!launcher::writeFile(*desktop + "/" + file, text, true, problem)) {
            say(made + ", ma non sulla scrivania: " + problem, true);
            return false;
        }
        made += " e sulla scrivania";
    }
    say(made + ": con un clic " + *pupil() + " comincia con le sue scelte.");
    return true;
}

}  // namespace melvora
