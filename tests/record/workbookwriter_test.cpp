// The workbook appears whole or not at all; what LibreOffice reads in it is
// checked by record_report.
#include "record/workbookwriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace melvora::record {
namespace {

namespace fs = std::filesystem;

TEST(Workbook, WrittenWholeOrNotAtAll) {
    char name[] = "/tmp/melvora-book-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const fs::path folder = name;
    Answer a;
    a.check.time = "2026-03-02T09:15:04+01:00";
    a.check.pupil = "=SOMMA(A1)";
    a.check.event.asked = "1/5";
    std::string error;
    const fs::path book = folder / "risposte.xlsx";
    ASSERT_TRUE(writeWorkbook(book.string(), {a, a}, {}, error)) << error;
    std::ifstream in(book, std::ios::binary);
    char magic[2] = {};
    in.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "PK");
    // Into a folder that is not there: an Italian reason, and nothing left behind.
    EXPECT_FALSE(writeWorkbook((folder / "manca" / "r.xlsx").string(), {a}, {}, error));
    EXPECT_NE(error.find("non riesco a"), std::string::npos) << error;
    std::size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(folder)) files += e.is_regular_file();
    EXPECT_EQ(files, 1u);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace melvora::record
