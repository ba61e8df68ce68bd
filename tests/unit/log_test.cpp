// The developer log file: it rotates, keeping the last two files, each within
// its size limit.
#include "engine/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LogFileTest : public ::testing::Test {
protected:
    void TearDown() override { Log::SetFile(""); }

    test::TempFolder folder_;
    std::string path_ = folder_ / "thumpwell.log";
};

TEST_F(LogFileTest, RotatesKeepingTheLastTwoFilesWithinTheLimit) {
    constexpr size_t kLimit = 1000;
    Log::SetFile(path_, kLimit);
    for (int i = 0; i < 500; ++i) Log::Info("line ", i, " of the developer log");
    Log::SetFile("");

    const std::string current = ReadText(path_), previous = ReadText(path_ + ".1");
    EXPECT_LE(current.size(), kLimit);
    EXPECT_LE(previous.size(), kLimit);
    EXPECT_GT(current.size() + previous.size(), kLimit) << "no more was kept than one file";
    EXPECT_FALSE(fs::exists(path_ + ".2"));
    EXPECT_NE(current.find("line 499 of"), std::string::npos);
    // The older file ends where the newer begins: no line is lost between them.
    const size_t first = current.find("line ") + 5;
    const int firstInCurrent = std::stoi(current.substr(first));
    EXPECT_NE(previous.find(Concat("line ", firstInCurrent - 1, " of")), std::string::npos);
    EXPECT_EQ(previous.back(), '\n');
}

TEST_F(LogFileTest, AFileAlreadyFullAtStartIsRotatedFirst) {
    std::ofstream(path_) << std::string(2000, 'x') << '\n';
    Log::SetFile(path_, 1000);
    Log::Warning("after start");
    Log::SetFile("");
    EXPECT_EQ(ReadText(path_), "[warning] after start\n");
    EXPECT_EQ(ReadText(path_ + ".1").size(), 2001u);

    // A line longer than a whole file still fits in one.
    Log::SetFile(path_, 100);
    Log::Error(std::string(500, 'y'));
    Log::SetFile("");
    EXPECT_LE(ReadText(path_).size(), 100u);
}

TEST_F(LogFileTest, TheDefaultLimitIsOneMegabyte) {
    Log::SetFile(path_);
    const std::string line(1000, 'z');
    for (int i = 0; i < 1100; ++i) Log::Debug(line);  // below the shown level: not written
    for (int i = 0; i < 1100; ++i) Log::Info(line);
    Log::SetFile("");
    EXPECT_LE(fs::file_size(path_), Log::kMaxFileBytes);
    EXPECT_LE(fs::file_size(path_ + ".1"), Log::kMaxFileBytes);
    EXPECT_EQ(Log::kMaxFileBytes, 1u << 20);
}

}  // namespace
}  // namespace tw
