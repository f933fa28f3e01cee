// The settings files on disk: read only when each is a regular file of a
// small size, with no wait on a pipe and no read of a device.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/teachersettings.h"

namespace melvora::settings {
namespace {

// A file on disk is read only when it is a regular file of at most 64 KiB,
// with no wait on a pipe and no read of a device.
class SettingsFilesOnDisk : public ::testing::Test {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("melvora-settings-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(dir, ignored);
    }
    std::string write(const char* name, const std::string& text) {
        const auto path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(SettingsFilesOnDisk, OnlyARegularFileOfASmallSizeIsRead) {
    using State = SettingsFile::State;
    const std::string present = write("present.conf", "voce=1\n");
    const std::string full = write("full.conf", std::string(maxFileBytes - 7, ';') + "\nvoce=1");
    const std::string huge = write("huge.conf", std::string(maxFileBytes + 1, ';'));
    const std::string pipe = (dir / "pipe.conf").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink(present, dir / "link.conf");
    std::filesystem::create_symlink("/dev/zero", dir / "zero.conf");
    std::filesystem::create_symlink(dir / "loop.conf", dir / "loop.conf");
    std::filesystem::create_directory(dir / "folder.conf");
    struct Case {
        std::string path;
        State state;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {present, State::Read, ""},
        {full, State::Read, ""},
        {(dir / "link.conf").string(), State::Read, ""},
        {(dir / "absent.conf").string(), State::Absent, ""},
        {(dir / "present.conf/below").string(), State::Absent, ""},
        {huge, State::Refused, "pi\u00f9 grande di 64 KiB"},
        {pipe, State::Refused, "non \u00e8 un file normale"},
        {(dir / "zero.conf").string(), State::Refused, "non \u00e8 un file normale"},
        {"/dev/null", State::Refused, "non \u00e8 un file normale"},
        {(dir / "folder.conf").string(), State::Refused, "non \u00e8 un file normale"},
        {(dir / "loop.conf").string(), State::Refused,
         "non si pu\u00f2 leggere (troppi collegamenti simbolici)"},
        {dir.string() + "/" + std::string(5000, 'x'), State::Refused, "il percorso \u00e8 troppo lungo"},
        // A regular file whose reading fails, even for the superuser.
        {"/proc/self/mem", State::Refused, "non si pu\u00f2 leggere (errore di lettura)"},
    };
    std::vector<std::string> paths;
    for (const Case& c : cases) paths.push_back(c.path);
    const auto files = readSettingsFiles(paths);
    ASSERT_EQ(files.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(files[i].path, cases[i].path);
        EXPECT_EQ(files[i].state, cases[i].state) << cases[i].path;
        EXPECT_NE(files[i].problem.find(cases[i].problem), std::string::npos)
            << cases[i].path << ": " << files[i].problem;
        if (cases[i].state != State::Read) {
            EXPECT_EQ(files[i].text, "") << cases[i].path;
        }
    }
    EXPECT_EQ(files[0].text, "voce=1\n");
    EXPECT_EQ(files[1].text.size(), maxFileBytes);
    // Each refused file is one problem naming it; what was read counts.
    const Outcome out = choose({}, files);
    EXPECT_TRUE(out.choices.voice);
    EXPECT_EQ(out.problems.size(), 8u);
    for (const std::string& p : out.problems)
        EXPECT_EQ(p.rfind(dir.string(), 0) == 0 || p.rfind("/dev/null", 0) == 0 ||
                      p.rfind("/proc/self/mem", 0) == 0,
                  true)
            << p;
}

TEST_F(SettingsFilesOnDisk, AFileThatCannotBeReadIsNamed) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    const std::string locked = write("locked", "voce=1\n");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const auto files = readSettingsFiles({locked});
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].state, SettingsFile::State::Refused);
    EXPECT_NE(files[0].problem.find("permesso negato"), std::string::npos) << files[0].problem;
}

}  // namespace
}  // namespace melvora::settings
