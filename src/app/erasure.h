#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace melvora::erasure {

// Where a pupil's traces lie on this computer and in the class folder.
struct Places {
    std::string classFolder;                   // the class's record folder
    std::string waitingRoot;                   // this user's `in-attesa` folder (record::waitingFolder())
    std::vector<std::string> launcherFolders;  // the menu's folder, the desktop if any
};

// What an erasure did, as the command line prints it: each file removed or
// kept without the erased lines, one line each for stdout; what went wrong
// or was never there for stderr; the program's exit status.
struct Outcome {
    std::vector<std::string> done;
    std::vector<std::string> problems;
    int status = 0;
};

// The pupil's record files on every machine's files in the class folder,
// the profile (alunni/NOME.conf), the launchers this program wrote for the
// pupil of this class in `launcherFolders`, and the waiting copies on this
// computer. A name with nothing anywhere: said so, status 1.
Outcome erasePupil(const Places& places, const std::string& pupil);

// A school year whole ("2025/26" as typed), once it has ended: `today` is
// "YYYY-MM-DD". Status 1 for a year not typed as one, one not ended, or one
// with nothing in the record.
Outcome eraseSchoolYear(const Places& places, std::string_view typedYear, const std::string& today);

}  // namespace melvora::erasure
