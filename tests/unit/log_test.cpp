// The developer log file: it rotates, keeping the last two files, each within
// its size limit; an entry is one line whatever bytes it carries; warnings
// repeated row after row are summed up.
#include "engine/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes and the count as they are on disk. A file that cannot be opened
// reads as an empty string.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LogFileTest : public ::testing::Test {
protected:
    // gtest runs this before the fixture's members are destroyed, so the log lets go of its file
    // while the temporary folder still exists.
    void TearDown() override { Log::SetFile(""); }

    // Must stay above `path_`, whose initializer uses it.
    test::TempFolder folder_;
    std::string path_ = folder_ / "thumpwell.log";
};

TEST_F(LogFileTest, RotatesKeepingTheLastTwoFilesWithinTheLimit) {
    constexpr size_t kLimit = 1000;
    Log::SetFile(path_, kLimit);
    // Each message has at least 27 characters, so 500 of them make over 13,000 bytes and force
    // many rotations at a limit of 1000.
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
    // The temporary stream closes at the end of this statement, so all 2001 bytes are on disk
    // before the log opens the file.
    std::ofstream(path_) << std::string(2000, 'x') << '\n';
    Log::SetFile(path_, 1000);
    Log::Warning("after start");
    Log::SetFile("");
    EXPECT_EQ(ReadText(path_), "[warning] after start\n");
    // The old content is moved whole, even though it is larger than the limit now in force.
    EXPECT_EQ(ReadText(path_ + ".1").size(), 2001u);

    // A line longer than a whole file still fits in one.
    Log::SetFile(path_, 100);
    // Rotation alone cannot make 500 characters fit into 100 bytes, so the entry itself has to be
    // cut.
    Log::Error(std::string(500, 'y'));
    Log::SetFile("");
    EXPECT_LE(ReadText(path_).size(), 100u);
}

TEST_F(LogFileTest, TheDefaultLimitIsOneMegabyte) {
    Log::SetFile(path_);
    const std::string line(1000, 'z');
    for (int i = 0; i < 1100; ++i) Log::Debug(line);  // below the shown level: not written
    // 1100 lines of at least 1001 bytes come to 1,101,100, just above 1,048,576, so one rotation
    // is certain. Without it, file_size would throw for the missing ".1" file.
    for (int i = 0; i < 1100; ++i) Log::Info(line);
    Log::SetFile("");
    EXPECT_LE(fs::file_size(path_), Log::kMaxFileBytes);
    EXPECT_LE(fs::file_size(path_ + ".1"), Log::kMaxFileBytes);
    EXPECT_EQ(Log::kMaxFileBytes, 1u << 20);
}

TEST_F(LogFileTest, AnEntryIsOneLineWhateverBytesItCarries) {
    Log::SetFile(path_);
    Log::Capture capture;
    static constexpr char kBytes[] = "name\0with\nnew line\r\x1b[2J\x7f\tend";
    // The length is passed because the text holds a zero byte; built from the pointer alone, the
    // string would end after "name". The 1 taken off is the literal's own terminator.
    const std::string fromServer(kBytes, sizeof kBytes - 1);
    Log::Warning("Remote: '", fromServer, "'");
    Log::Error("integrity check:\n*** in database main ***\nPage 7: never used");
    Log::SetFile("");
    // Line breaks and control bytes become visible escapes, while the tab and the printable "[2J"
    // pass unchanged.
    const std::string expected =
        "[warning] Remote: 'name\\x00with\\nnew line\\r\\x1b[2J\\x7f\tend'\n"
        "[error] integrity check:\\n*** in database main ***\\nPage 7: never used\n";
    EXPECT_EQ(ReadText(path_), expected);
    EXPECT_TRUE(capture.Contains("'name\\x00with\\nnew line")) << "tests read what the file holds";
}

TEST(LogRepeats, WarningsOfOneKindAreSummedUpAfterAFew) {
    Log::Capture capture;
    {
        // Its lifetime is the pass: the inner braces end it, and only then is the summary written.
        // Repeats are counted separately for each kind, the first argument.
        const Log::RepeatSummary summary;
        for (int row = 1; row <= 10000; ++row) Log::RepeatedWarning("short row", "row ", row, " is short");
        for (int row = 1; row <= 3; ++row) Log::RepeatedWarning("bad link", "row ", row, " has a bad link");
        EXPECT_FALSE(capture.Contains("more rows")) << "summed up when the pass ends";
    }
    const std::string& text = capture.Text();
    // The lines are the short rows shown, the three bad links and one summary. The 9,992 below is
    // 10,000 less the rows shown, so it holds only while kShownRepeats is 8.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), Log::kShownRepeats + 3 + 1) << text;
    EXPECT_TRUE(capture.Contains(Concat("row ", Log::kShownRepeats, " is short")));
    EXPECT_FALSE(capture.Contains(Concat("row ", Log::kShownRepeats + 1, " is short")));
    EXPECT_TRUE(capture.Contains("… and 9,992 more rows like it (short row)")) << text;
    EXPECT_FALSE(capture.Contains("(bad link)"));
    capture.Clear();
    // No summary object is alive now, so 20 rows, well past the limit of a pass, are all written.
    for (int row = 1; row <= 20; ++row) Log::RepeatedWarning("short row", "row ", row);
    EXPECT_TRUE(capture.Contains("row 20")) << "outside a pass every warning is written";
}

}  // namespace
}  // namespace tw
