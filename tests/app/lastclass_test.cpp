// The class last chosen in the teacher's window, kept for the next time.
#include "app/lastclass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace melvora::lastclass {
namespace {

namespace fs = std::filesystem;

TEST(LastClass, KeptAndReadBack) {
    std::string pattern = (fs::temp_directory_path() / "melvora-lastclass-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string file = fileOf(pattern.c_str(), "/home/x");
    EXPECT_EQ(file, pattern + "/melvora/insegnante.conf");
    EXPECT_EQ(read(file), "");  // nothing yet
    std::string problem;
    ASSERT_TRUE(keep(file, "/srv/classe 3B/registro", problem)) << problem;
    EXPECT_EQ(read(file), "/srv/classe 3B/registro");
    ASSERT_TRUE(keep(file, "/srv/classe 4A", problem)) << problem;
    EXPECT_EQ(read(file), "/srv/classe 4A");
    EXPECT_FALSE(keep(file, "/srv/a\nclasse=/etc", problem));
    EXPECT_EQ(read(file), "/srv/classe 4A");
    // Written by hand, with Windows line ends; a relative path is nobody's.
    std::ofstream(file) << "# x\r\nclasse=/mnt/3c\r\n";
    EXPECT_EQ(read(file), "/mnt/3c");
    std::ofstream(file) << "classe=classe\n";
    EXPECT_EQ(read(file), "");
    // A folder where the file should be is not read.
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_EQ(read(file), "");
    EXPECT_EQ(fileOf(nullptr, "/home/x"), "/home/x/.config/melvora/insegnante.conf");
    EXPECT_EQ(fileOf("relative", "/home/x"), "/home/x/.config/melvora/insegnante.conf");
    fs::remove_all(pattern);
}

}  // namespace
}  // namespace melvora::lastclass
