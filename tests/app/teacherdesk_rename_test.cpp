// A pupil renamed in the teacher's window keeps every answer: one report
// page under the new name, nothing under the old one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/teacherdesk.h"
#include "record/recordnames.h"
#include "record/recordreport.h"
#include "record/storedrecord.h"

namespace melvora {
namespace {

namespace fs = std::filesystem;

TEST(DeskRename, TheAnswersFollowTheNewName) {
    // mkdtemp writes the folder's real name over the X's in place, so the string must be
    // modifiable.
    std::string pattern = (fs::temp_directory_path() / "melvora-deskrename-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string root = pattern;
    const std::string classFolder = root + "/classe 3B";
    fs::create_directories(classFolder);
    // Only the paths are set; with no text, neither file brings any choice.
    settings::SettingsFile user, system;
    user.path = root + "/u/melvora.conf";
    system.path = root + "/s/melvora.conf";
    TeacherDesk desk({user, system}, settings::Places{root, root + "/registro"}, classFolder);
    // Adding a pupil also selects them, and renamePupil below works on the selected one.
    ASSERT_TRUE(desk.addPupil("Luca Bianchi"));
    RecordEvent e;
    e.kind = RecordEvent::Kind::Check;
    e.asked = e.answer = "1/4";
    e.right = true;
    // One answer per machine, each in its own file, with the old name in both the file name and
    // the line: the rename has to reach both files.
    for (const char* machine : {"aula-1", "aula-2"})
        std::ofstream(classFolder + "/" + record::fileName("Luca Bianchi", machine, "2025-26"),
                      std::ios::binary)
            << record::formatLine({"2026-03-02T09:15:04+01:00", "Luca Bianchi", machine, "1.2", e});
    ASSERT_TRUE(desk.renamePupil("Luca Bianchi Verdi"));
    std::vector<std::string> problems;
    const auto pages = record::reportsOfFolder(classFolder, {}, problems);
    // Answers left under the old name would make a second page. The check also guards pages[0]
    // below.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].pupil, "Luca Bianchi Verdi");
    // One answer from aula-1 and one from aula-2.
    EXPECT_EQ(pages[0].total.answers, 2);
    fs::remove_all(root);
}

}  // namespace
}  // namespace melvora
