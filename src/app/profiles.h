#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/teachersettings.h"
#include "common/teacherchoices.h"

// Each pupil's own way in, kept with the class: one settings file per pupil,
// with the same keys as melvora.conf, in the folder "alunni" of the record's
// folder, so that a shared class folder carries every pupil's choices to
// every machine. A teacher may also write one by hand.
//
// These are the program's only file calls outside the settings and the
// record: they read and write plain files, and nothing here blocks on
// anything but the disk.
namespace melvora::profiles {

inline constexpr std::string_view folderName = "alunni";
inline constexpr std::string_view extension = ".conf";
// What a profile is among the settings files, where a choice's origin is shown.
inline constexpr std::string_view settingsRole = "profilo dell'alunno";

// The pupil's name plus ".conf". What a file name cannot hold, here or on a
// shared Windows drive (/ \ : * ? " < > |, control bytes), "%" itself and a
// leading "." are written as %XX; so is the first letter of a name Windows
// keeps for a device (CON, NUL, COM1...).
std::string fileNameOf(std::string_view pupil);

// The pupil whose profile this file name is, or nothing: a name that is not
// exactly what fileNameOf() writes for some pupil is nobody's profile (a
// hidden file, a half-written one, "Anna.txt").
std::optional<std::string> pupilOf(std::string_view fileName);

// The folder of the profiles: classFolder + "/alunni".
std::string folderOf(std::string_view classFolder);
std::string pathOf(std::string_view classFolder, std::string_view pupil);

// The pupils with a profile, as a teacher sorts a class list
// (common/nameorder.h: "anna", "Bruno", "D'Angelo", "Èrica", "Zoe"). A file that
// cannot be read, or is larger than a settings file may be, is left out.
std::vector<std::string> pupilsIn(std::string_view classFolder);

// Whether `a` comes before `b` in that order.
bool comesBefore(std::string_view a, std::string_view b);

// The profile's text, read as the settings files are (a regular file of at
// most 64 KiB); nothing when there is none or it cannot be read, with the
// problem in a few Italian words (empty when there is simply none).
std::optional<std::string> read(std::string_view classFolder, std::string_view pupil, std::string& problem);

// Writes the profile whole or not at all: the text goes to a new file in the
// same folder, is flushed to the disk, and only then takes the old one's
// name, so that a program starting at that moment reads the old profile or
// the new one, never half of either. The folder is made when missing, and
// the profile takes the modes of the class folder (foldermodes.h).
bool save(std::string_view classFolder, std::string_view pupil, std::string_view text, std::string& problem);

// Sets one choice of the pupil's profile to `value` (takes it out, with
// none), over the profile as it is on the disk at this moment, and saves it
// as save() does: a change another teacher made in between stays. A small
// lock file beside the profile keeps two saves of one profile apart; one
// left by a machine that stopped half-way is older than a few seconds and is
// taken over. True once the disk holds the value: when another save undid
// it meanwhile, it is written again, and false when that keeps happening.
// Makes the class folder and its folder of profiles when missing.
bool prepareFolder(std::string_view classFolder, std::string& problem);

bool change(std::string_view classFolder, std::string_view pupil, std::string_view key,
            std::optional<std::string_view> value, std::string& problem);

bool remove(std::string_view classFolder, std::string_view pupil, std::string& problem);

// Gives the profile another pupil's name; refuses when that pupil already
// has one, which is never overwritten.
bool rename(std::string_view classFolder, std::string_view from, std::string_view to, std::string& problem);

// A profile's text for the choices that differ from the program's defaults:
// one key=value line each, under [General], in the table's order. The
// record's folder and the pupil are never a profile's.
std::string textOf(const TeacherChoices& choices);

// The profile as one more settings file for settings::choose(), in its role.
// Its own
// registro= and alunno= lines are taken out (each named in `notes`): the
// class folder is where the profile was found, and the pupil is its name.
settings::SettingsFile settingsFileOf(std::string_view classFolder, std::string_view pupil,
                                      std::vector<std::string>& notes);

}  // namespace melvora::profiles
