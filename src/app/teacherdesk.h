#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/erasure.h"
#include "app/launcherentry.h"
#include "app/teachersettings.h"

namespace melvora {

// The teacher's desk: one class (the record's folder), its pupils, and for
// the chosen pupil every choice of the table with its value, where that value
// comes from, and a way to change it. Each change is saved at once in the
// pupil's profile, in the class folder; a value the table refuses is kept on
// show with the table's own words and nothing is saved.
//
// A choice is shown when a pupil's profile may hold it: the record's folder
// and the pupil's name are the class and the pupil themselves.
struct DeskRow {
    std::string key;
    std::string label;        // "Scansione automatica"
    std::string explanation;  // one sentence
    std::string accepts;      // the values it takes, in a few words
    bool yesNo = false;       // sì or no only
    std::string value;        // in effect for the pupil, as a teacher writes it
    std::string origin;       // "dal profilo dell'alunno", "dal file dell'utente", "predefinita"...
    std::string originPath;   // the file the value comes from, if any
    bool inProfile = false;   // the pupil's profile holds it
    // A value the teacher typed and the table refused, shown as typed, with
    // why; empty when there is none.
    std::string typed;
    std::string problem;
    // `value` is one on its way to the disk, shown until the disk answers.
    bool saving = false;
    bool operator==(const DeskRow&) const = default;
};

struct DeskView {
    std::string classFolder;  // empty: no class chosen yet
    std::vector<std::string> pupils;
    std::optional<std::size_t> selected;  // in `pupils`
    std::vector<DeskRow> rows;            // the selected pupil's; none without one
    std::string heading;                  // "Le scelte di Anna Rossi"
    std::string message;                  // the last outcome, in a calm sentence
    bool messageIsProblem = false;
    bool canEditPupils = false;  // a class is chosen
    bool canTry = false;         // a pupil is chosen
};

// An Alt letter for each label, none taken twice nor one of `taken` (the
// window's own, in lower case): the first free initial of a word, else the
// first free letter. Each is the byte offset of that letter in its label, or
// nothing when every letter is taken.
std::vector<std::optional<std::size_t>> accessKeys(const std::vector<std::string>& labels, std::string taken);

// A change of one choice of one pupil's profile, as the disk is to take it:
// all a save needs, so that it can be done away from the window.
struct DeskSave {
    std::string classFolder;
    std::string pupil;
    std::string key;
    std::optional<std::string> value;  // none: the choice leaves the profile
    std::string done;                  // what is said once the disk holds it
    // The key and the text the teacher typed, kept on show if it is not saved.
    std::optional<std::pair<std::string, std::string>> typed;
};

// What the disk said to a save, and the class as it was read afterwards.
struct DeskSaveAnswer {
    bool saved = false;
    std::string refused;     // the value cannot be this pupil's (a code another pupil has)
    std::string problem;     // the disk's own words
    bool pupilGone = false;  // taken out of the class elsewhere
    std::vector<std::string> pupils;
    settings::SettingsFile profile;
};

// The class's pupils and one pupil's profile, read from the disk.
struct ClassReading {
    std::vector<std::string> pupils;
    std::optional<std::string> pupil;  // the one whose profile was read
    settings::SettingsFile profile;
};

// A pupil to add to the class, and what the disk said.
struct DeskAdd {
    std::string classFolder;
    std::string pupil;
};
struct DeskAddAnswer {
    std::string taken;  // the pupil of that name already in the class
    bool saved = false;
    std::string problem;
    ClassReading reading;  // the class afterwards, with the profile of the pupil added or taken
};

// A pupil to take out of the class (`erase`: with every answer, erasure.h),
// and what the disk said.
struct DeskRemove {
    std::string classFolder;
    std::string pupil;
    bool erase = false;
    std::string waitingRoot;
    std::vector<std::string> launcherFolders;
};
struct DeskRemoveAnswer {
    bool removed = false;  // the profile is gone
    std::string problem;
    int launchers = 0;  // how many launchers went with it
    erasure::Outcome erased;
    ClassReading reading;  // the class afterwards
};

// A pupil to rename, and what the disk said.
struct DeskRename {
    std::string classFolder;
    std::string from;
    std::string to;
};
struct DeskRenameAnswer {
    bool renamed = false;
    std::string problem;
    ClassReading reading;  // the class afterwards
};

class TeacherDesk {
public:
    // The settings files as read (the user's first, then the system's), where
    // "sì" and "~/" lead, and the class folder given (empty: none).
    TeacherDesk(std::vector<settings::SettingsFile> files, settings::Places places, std::string classFolder);

    const DeskView& view() const { return view_; }
    // How many rows a pupil's choices have: the same for every pupil.
    static std::size_t rowCount();

    // What the window says when no class is chosen.
    static constexpr std::string_view noClassText =
        "Non è ancora stata scelta la classe. Scegli la cartella del registro della classe: lì si "
        "salvano le scelte di ogni alunno.";

    bool chooseClass(std::string_view folder);
    // Reads the class again from the disk, where another teacher may have
    // added, removed or changed a pupil meanwhile; the pupil chosen stays
    // chosen. True when anything shown changed.
    bool refresh();
    // The same in two steps, the reading away from the window: what to
    // read (nothing without a class), then the class as read, taken unless
    // the desk changed since it was asked (false then: ask again).
    std::optional<std::pair<std::string, std::optional<std::string>>> readingWanted() const;
    static ClassReading readClass(const std::string& classFolder, const std::optional<std::string>& pupil);
    bool refresh(const ClassReading& reading);
    // Counts every change of what the desk shows from the disk.
    std::uint64_t generation() const { return generation_; }
    void selectPupil(std::size_t index);
    bool addPupil(std::string_view name);
    // The same in three steps, the disk's part away from the window: the
    // pupil to add (none when the name is refused: the view says why), the
    // disk's work, and its answer, said.
    std::optional<DeskAdd> pupilToAdd(std::string_view name);
    static DeskAddAnswer add(const DeskAdd& pupil);
    bool added(const DeskAdd& pupil, const DeskAddAnswer& answer);
    bool renamePupil(std::string_view newName);  // the selected pupil
    // The same in three steps, the disk's part away from the window; the
    // launchers, on this computer, follow in the last.
    std::optional<DeskRename> pupilToRename(std::string_view newName);
    static DeskRenameAnswer rename(const DeskRename& pupil);
    bool renamed(const DeskRename& pupil, const DeskRenameAnswer& answer);
    // The question asked before a pupil's profile is removed, and the
    // choice given with it to erase the pupil's answers too.
    std::string removalQuestion() const;
    static constexpr std::string_view eraseChoice = "Cancella anche le sue risposte";
    // The selected pupil, once the teacher has said yes. `eraseAnswers`:
    // every trace goes with the profile (erasure.h): the record's files on
    // every machine's files, the renames, the launchers and the copies
    // waiting on this computer; the message says how many files went, or
    // what could not go.
    bool removePupil(bool eraseAnswers = false);
    // The same in three steps, the disk's part away from the window.
    std::optional<DeskRemove> pupilToRemove(bool eraseAnswers);
    static DeskRemoveAnswer remove(const DeskRemove& pupil);
    bool removed(const DeskRemove& pupil, const DeskRemoveAnswer& answer);

    // Takes a value for the selected pupil's row and saves the profile.
    bool setValue(std::size_t row, std::string_view text);
    // Takes the row out of the profile: the pupil gets what the files say.
    bool clearValue(std::size_t row);

    // Each in three steps, the disk's part away from the window: the save
    // to make (none when the table refuses the value: the view says why),
    // with "Salvataggio..." said meanwhile; the disk's work, on any thread;
    // then its answer, said ("Salvato" only once the disk holds the value).
    std::optional<DeskSave> valueToSave(std::size_t row, std::string_view text);
    std::optional<DeskSave> clearingToSave(std::size_t row);
    static DeskSaveAnswer save(const DeskSave& change);
    bool saved(const DeskSave& change, const DeskSaveAnswer& answer);
    static constexpr std::string_view savingText = "Salvataggio\u2026";

    // The command line that starts the program as the selected pupil meets
    // it, to try it: every choice in effect, and no record (a try is not one
    // of the pupil's lessons).
    std::vector<std::string> trialArguments() const;
    void trialStarted();
    void trialEnded(std::string_view problem);  // empty: the try ran and was closed

    // Where the pupils' launchers go and what they start. A pupil renamed or
    // removed takes their launchers along.
    void useLaunchers(launcher::Places places) { launchers_ = std::move(places); }
    // Where this computer keeps answers waiting for the class folder
    // (record::waitingFolder()): an erased pupil's copies there go too.
    void useWaitingFolder(std::string root) { waitingRoot_ = std::move(root); }
    // Writes the selected pupil's launcher into each folder (the
    // applications folder, then the desktop if there is one; a launcher on
    // the desktop is made executable).
    bool makeLaunchers();

private:
    // Each gives the problem of the profile read, if any.
    std::string loadPupils(std::optional<std::string> select);
    std::string loadProfile();
    // The class and the profile as read, the pupil `select` chosen if there.
    std::string showClass(std::vector<std::string> pupils, std::optional<std::string> select,
                          std::optional<settings::SettingsFile> profile);
    std::string showProfile();  // profileFile_'s
    void showRows();
    // Sets the choice `key` to `value` in the profile (takes it out, with
    // none). `typed`: the key and the text the teacher typed, kept on show if
    // the profile cannot be saved.
    DeskSave saving(const std::string& key, std::optional<std::string> value, std::string done,
                    std::optional<std::pair<std::string, std::string>> typed = std::nullopt);
    const std::string* pupil() const;
    // Why `code` cannot be the selected pupil's: another pupil of the class
    // has it (in any case); empty when it can.
    static std::string codeTaken(const std::string& classFolder, const std::string& pupil,
                                 const std::string& code);
    void say(std::string message, bool problem = false);
    int removeLaunchers(const std::string& pupil);  // how many there were
    static int removeLaunchersIn(const std::vector<std::string>& folders, const std::string& classFolder,
                                 const std::string& pupil);
    std::vector<std::string> launcherFolders() const;

    std::vector<settings::SettingsFile> files_;
    settings::Places places_;
    DeskView view_;
    TeacherChoices profile_;              // the selected pupil's profile alone, over the defaults
    std::set<std::string> keys_;          // the keys the profile holds
    settings::SettingsFile profileFile_;  // the selected pupil's, as last read
    std::uint64_t generation_ = 0;
    // The values typed and refused, by key: what was typed, and why not.
    std::map<std::string, std::pair<std::string, std::string>> refused_;
    std::optional<launcher::Places> launchers_;
    std::string waitingRoot_;
};

}  // namespace melvora
