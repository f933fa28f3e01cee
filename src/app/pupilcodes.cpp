/*
 * Reads each profile of the class folder by itself and maps the pupil's name to the code found
 * there.
 */
#include "app/pupilcodes.h"

#include <vector>

#include "app/profiles.h"
#include "app/teachersettings.h"

namespace melvora {

record::PupilCodes pupilCodesOf(const std::string& classFolder) {
    record::PupilCodes codes;
    for (const std::string& pupil : profiles::pupilsIn(classFolder)) {
        std::vector<std::string> notes;
        const settings::SettingsFile file = profiles::settingsFileOf(classFolder, pupil, notes);
        // No command line and no machine files: a code set there would otherwise pass to pupils
        // whose profile has none.
        const std::string code = settings::choose({}, {file}, settings::Places{}).choices.code;
        if (!code.empty()) codes.codeOf[pupil] = code;
    }
    return codes;
}

}  // namespace melvora
