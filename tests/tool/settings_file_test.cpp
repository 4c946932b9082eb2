/*
 * Exercises reading and writing integers in an ini file, first against an in-memory store and then
 * on a real disk through the POSIX store. The fixture points one SettingsFile at a fixed path in
 * the fake store. A test puts text there, calls ReadIniInt or WriteIniInt, and compares the whole
 * text afterwards, so that a change to a neighbouring line shows as well. The fake's failure
 * switches and its replacement counter let the tests tell a refused write from one that touched
 * the file. The disk tests add real paths, one of them built from ProgramDirectory.
 */
#include "tool/settings_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "platform/fake/fake_file_store.h"
#include "platform/module_path.h"
#include "platform/posix/posix_file_store.h"
#include "support/temp_dir.h"

namespace {

// Gives ProgramDirectory a path of the test's choosing, so that no executable has to exist there.
class FixedModulePath : public ModulePath {
  public:
    explicit FixedModulePath(std::string path) : path_(std::move(path)) {}
    std::string ExecutablePath() override { return path_; }

  private:
    std::string path_;
};

// The slash stays in the result so that a file name can be appended directly: "/vardel" gives "/",
// and "/" plus a name is still absolute. A path without a slash gives an empty directory, which
// leaves the name relative.
TEST(ProgramDirectory, CutsAfterTheLastSlash) {
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/vardel/bin/vardel", "/opt/vardel/bin/"},
        {"/home/u/Downloads/renamed clock", "/home/u/Downloads/"},
        {"/vardel", "/"},
        {"vardel", ""},
        {"", ""},
    };
    for (const auto& [exe, dir] : cases) {
        FixedModulePath module(exe);
        EXPECT_EQ(ProgramDirectory(module), dir) << exe;
    }
}

constexpr const char* kIni = "/opt/vardel/Vardel.ini";

class SettingsFileTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so no stored text, failure switch or count
    // carries over from one test to the next.
    SettingsFileTest() { ini.SetFileName(kIni); }

    void Store(const std::string& text) { files.files[kIni] = text; }
    std::string Stored() { return files.files[kIni]; }

    FakeFileStore files;
    // Must stay declared after files: members are built in declaration order, and this one is
    // constructed from the store.
    SettingsFile ini{files};
};

TEST_F(SettingsFileTest, WithoutFileReadGivesDefaultAndCreatesNothing) {
    EXPECT_EQ(ini.ReadIniInt("TimeSettings", "Max_Diff", 2, 0, 3600), 2);
    EXPECT_TRUE(files.files.empty());
    EXPECT_EQ(files.replacements, 0);

    // Without SetFileName a read falls back to the default and a write reports failure; no entry
    // with an empty name may appear in the store.
    SettingsFile unnamed(files);
    EXPECT_EQ(unnamed.ReadIniInt("TimeSettings", "Max_Diff", 2, 0, 3600), 2);
    EXPECT_FALSE(unnamed.WriteIniInt("TimeSettings", "Max_Diff", 5));
    EXPECT_TRUE(files.files.empty());
}

TEST_F(SettingsFileTest, ReadClampsMinFirstThenMax) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view file;
        int32_t def, min, max, expected;
    };
    // The value is first raised to min, then lowered to max. With min 1 and max 0, the text -5
    // becomes 1 and then 0; the opposite order would end at 1. The default 2 counts only when the
    // section or key is missing: "12abc" gives its leading 12, and "abc" or nothing after the
    // equals sign gives 0. Too many digits stop at INT32_MAX instead of wrapping round.
    const Case cases[] = {
        {"[TimeSettings]\nMax_Diff=5000\n", 2, 0, 3600, 3600},
        {"[TimeSettings]\nMax_Diff=-7\n", 2, 0, 48, 0},
        {"[TimeSettings]\nMax_Diff=26\n", 2, 0, 48, 26},
        {"[TimeSettings]\nMax_Diff=5\n", 2, 1, 0, 0},  // Min above Max: Max wins
        {"[TimeSettings]\nMax_Diff=-5\n", 2, 1, 0, 0},
        {"", 2, 1, 0, 0},
        {"", -9, 0, 48, 0},  // a default out of range is clamped too
        {"", 99, 0, 48, 48},
        {"[TimeSettings]\nMax_Diff=12abc\n", 2, 0, 3600, 12},
        {"[TimeSettings]\nMax_Diff=abc\n", 2, 0, 3600, 0},
        {"[TimeSettings]\nMax_Diff=\n", 2, 0, 3600, 0},  // there but empty: not the default
        {"[TimeSettings]\nMax_Diff=99999999999\n", 2, INT32_MIN, INT32_MAX, INT32_MAX},
        {"[timesettings]\nMAX_DIFF=7\n", 2, 0, 3600, 7},
        {"[TimeSettings]\nOther=7\n", 2, 0, 3600, 2},
        {"[Other]\nMax_Diff=7\n", 2, 0, 3600, 2},
        {"[TimeSettings]\nMax_Diff=7\n\0"sv, 2, 0, 3600, 7},
    };
    for (const Case& c : cases) {
        // Replaces the whole text, so no row sees what the row before it left.
        Store(std::string(c.file));
        EXPECT_EQ(ini.ReadIniInt("TimeSettings", "Max_Diff", c.def, c.min, c.max), c.expected)
            << c.file << " default " << c.def << " range " << c.min << ".." << c.max;
    }
}

// Odd bytes spoil only their own line; only a UTF-16 text is read as absent and never written.
TEST_F(SettingsFileTest, OddFilesAreReadAndWrittenLineByLine) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string before;
        int32_t read;
        std::optional<std::string> afterWrite;  // nullopt: the write fails
    };
    // The s suffix keeps the NUL bytes inside the texts; a plain literal would end at the first
    // one. In the first row only the 7 turns into 9, and the doubled CRs, the NUL and the final
    // \x1A survive byte for byte.
    const Case cases[] = {
        {"CR CR LF, NUL, end-of-file mark", "[TimeSettings]\r\r\nMax_Diff=7\r\r\n\x01\0\r\r\n\x1A"s,
         7, "[TimeSettings]\r\r\nMax_Diff=9\r\r\n\x01\0\r\r\n\x1A"s},
        {"UTF-16", "\xFF\xFE[\0T\0]\0\n\0"s, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.before);
        // The counter runs on through all rows, so each row compares against its own starting
        // count: one more after a successful write, none after a refused one.
        const int replacements = files.replacements;
        EXPECT_EQ(ini.ReadIniInt("TimeSettings", "Max_Diff", 2, 0, 3600), c.read);
        EXPECT_EQ(ini.WriteIniInt("TimeSettings", "Max_Diff", 9), c.afterWrite.has_value());
        EXPECT_EQ(Stored(), c.afterWrite.value_or(c.before));
        EXPECT_EQ(files.replacements, replacements + (c.afterWrite ? 1 : 0));
    }
}

TEST_F(SettingsFileTest, WriteStoresPlainDecimalText) {
    EXPECT_TRUE(ini.WriteIniInt("TimeSettings", "SZ_Versatz", -5));
    EXPECT_TRUE(ini.WriteIniInt("TimeSettings", "WZ_Versatz", 0));
    EXPECT_TRUE(ini.WriteIniInt("TimeSettings", "Max_Diff", 26));
    EXPECT_TRUE(ini.WriteIniInt("ComSettings", "Com_Port", INT32_MIN));
    // Keys of one section follow each other in the order they were written, and a new section is
    // set off by a blank line.
    EXPECT_EQ(Stored(),
              "[TimeSettings]\nSZ_Versatz=-5\nWZ_Versatz=0\nMax_Diff=26\n\n"
              "[ComSettings]\nCom_Port=-2147483648\n");
    // The full int32_t range keeps clamping from hiding a wrong value, and the default 0 differs
    // from the stored number, so a failed lookup would show.
    EXPECT_EQ(ini.ReadIniInt("comsettings", "com_port", 0, INT32_MIN, INT32_MAX), INT32_MIN);
}

TEST_F(SettingsFileTest, WriteReplacesInPlaceWhateverTheCase) {
    // The section and key differ in case from the names written below. An exact comparison would
    // miss them and append a second entry; instead the old spelling, the blanks round the equals
    // sign and the CR LF stay.
    Store("; my settings\r\n[timesettings]\r\nmax_diff = 5000\r\nunknown=1\r\n");
    EXPECT_TRUE(ini.WriteIniInt("TimeSettings", "Max_Diff", 3));
    EXPECT_EQ(Stored(), "; my settings\r\n[timesettings]\r\nmax_diff = 3\r\nunknown=1\r\n");
}

TEST_F(SettingsFileTest, FailedWriteReportsAndLeavesTheFile) {
    Store("[TimeSettings]\nMax_Diff=5\n");
    files.failWrites = true;
    EXPECT_FALSE(ini.WriteIniInt("TimeSettings", "Max_Diff", 9));
    EXPECT_EQ(Stored(), "[TimeSettings]\nMax_Diff=5\n");

    // A file that is there but cannot be read is not replaced by one holding a single value.
    files.failWrites = false;
    files.unreadable.insert(kIni);
    EXPECT_EQ(ini.ReadIniInt("TimeSettings", "Max_Diff", 2, 0, 3600), 2);
    EXPECT_FALSE(ini.WriteIniInt("TimeSettings", "Max_Diff", 9));
    EXPECT_EQ(Stored(), "[TimeSettings]\nMax_Diff=5\n");
    // The counter also catches a file rewritten with identical text, which the comparison of
    // contents cannot see.
    EXPECT_EQ(files.replacements, 0);
}

// The whole road on a real disk: a user's file with CR LF endings and comments.
TEST(SettingsFileOnDisk, KeepsTheUsersFileIntactAroundTheValue) {
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    // Only the directory part of this path is used, so the ini file keeps its fixed name however
    // the program is called.
    FixedModulePath module(dir.Path("renamed-vardel"));
    PosixFileStore store;
    SettingsFile ini(store);
    ini.SetFileName(ProgramDirectory(module) + kSettingsFileName);
    EXPECT_EQ(ini.FileName(), dir.Path("Vardel.ini"));

    TempDir::Write(ini.FileName(),
                   "; Vardel settings\r\n"
                   "[WINDOWSETTINGS]\r\n"
                   "WinLeft=10\r\n"
                   "\r\n"
                   "# hand-edited\r\n"
                   "[timeSettings]\r\n"
                   "max_diff=5000\r\n");
    EXPECT_EQ(ini.ReadIniInt("TimeSettings", "Max_Diff", 2, 0, 3600), 3600);
    // These three writes take different routes: an existing key is changed in place, a new key
    // goes after the last entry of its section and before the blank line, and a new section goes
    // to the end. The added lines take over the file's CR LF.
    EXPECT_TRUE(ini.WriteIniInt("TimeSettings", "Max_Diff", 26));
    EXPECT_TRUE(ini.WriteIniInt("WindowSettings", "StayOnTop", 1));
    EXPECT_TRUE(ini.WriteIniInt("ComSettings", "Com_Port", 3));
    EXPECT_EQ(TempDir::Read(ini.FileName()),
              "; Vardel settings\r\n"
              "[WINDOWSETTINGS]\r\n"
              "WinLeft=10\r\n"
              "StayOnTop=1\r\n"
              "\r\n"
              "# hand-edited\r\n"
              "[timeSettings]\r\n"
              "max_diff=26\r\n"
              "\r\n"
              "[ComSettings]\r\n"
              "Com_Port=3\r\n");
    // A temporary file left behind by the replacement would turn up in this listing.
    EXPECT_EQ(dir.Entries(), std::set<std::string>{"Vardel.ini"});
}

TEST(SettingsFileOnDisk, WriteBesideAFileInsteadOfADirectoryFails) {
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    TempDir::Write(dir.Path("plain"), "x");
    PosixFileStore store;
    SettingsFile ini(store);
    // "plain" is a regular file, so nothing can be opened or created beneath it. The read then
    // gives the default, the write reports failure, and "plain" keeps its content.
    ini.SetFileName(dir.Path("plain/Vardel.ini"));
    EXPECT_EQ(ini.ReadIniInt("TimeSettings", "Max_Diff", 2, 0, 3600), 2);
    EXPECT_FALSE(ini.WriteIniInt("TimeSettings", "Max_Diff", 26));
    EXPECT_EQ(TempDir::Read(dir.Path("plain")), "x");
}

}  // namespace
