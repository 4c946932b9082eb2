/*
 * Checks that PosixFileStore replaces a file completely or reports failure, using real files in a
 * temporary directory. Most tests call ReplaceAtomically and then inspect the content, the mode
 * and the list of directory entries, where a forgotten temporary file would show up as an extra
 * name. Errors that are hard to provoke for real come from substitute write, fsync and rename
 * functions handed to the store's constructor.
 */
#include "platform/posix/posix_file_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "support/temp_dir.h"

namespace {

using Names = std::set<std::string>;

class PosixFileStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.Valid()); }

    mode_t Mode(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(stat(path.c_str(), &st), 0);
        // Drops the file type bits and keeps the permissions with the set-user-ID, set-group-ID
        // and sticky bits.
        return st.st_mode & 07777;
    }

    TempDir dir;
    PosixFileStore store;
};

TEST_F(PosixFileStoreTest, CreatesReadsAndReplacesLeavingNoTemporaryFile) {
    std::string ini = dir.Path("Vardel.ini");
    // A missing file is told apart from an empty one, which would give an empty string.
    EXPECT_EQ(store.ReadAll(ini), std::nullopt);
    EXPECT_FALSE(store.Exists(ini));

    ASSERT_TRUE(store.ReplaceAtomically(ini, "[A]\r\nx=1\r\n"));
    EXPECT_EQ(store.ReadAll(ini), "[A]\r\nx=1\r\n");
    EXPECT_TRUE(store.Exists(ini));

    // The new content arrives in another file that is renamed over this one, so the old mode
    // survives only if the store carries it over.
    ASSERT_EQ(chmod(ini.c_str(), 0640), 0);
    ASSERT_TRUE(store.ReplaceAtomically(ini, "[A]\r\nx=2\r\n"));
    EXPECT_EQ(store.ReadAll(ini), "[A]\r\nx=2\r\n");
    EXPECT_EQ(Mode(ini), 0640u);
    EXPECT_EQ(dir.Entries(), Names{"Vardel.ini"});
}

TEST_F(PosixFileStoreTest, WritesThroughASymbolicLink) {
    std::filesystem::create_directory(dir.Path("real"));
    std::string target = dir.Path("real/settings.ini");
    std::string link = dir.Path("Vardel.ini");
    TempDir::Write(target, "old");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);

    // A rename onto the link's own path would put a plain file in place of the link, so the store
    // has to find the target first and replace that.
    ASSERT_TRUE(store.ReplaceAtomically(link, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempDir::Read(target), "new");
    EXPECT_EQ(dir.Entries(), (Names{"Vardel.ini", "real"}));
}

TEST_F(PosixFileStoreTest, LeavesBrokenLinksAndNonFilesAlone) {
    std::string link = dir.Path("Vardel.ini");
    ASSERT_EQ(symlink(dir.Path("nowhere").c_str(), link.c_str()), 0);
    // Exists answers for the link itself, although there is nothing behind it to read.
    EXPECT_TRUE(store.Exists(link));
    EXPECT_EQ(store.ReadAll(link), std::nullopt);
    EXPECT_FALSE(store.ReplaceAtomically(link, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));

    std::filesystem::create_directory(dir.Path("sub"));
    EXPECT_FALSE(store.ReplaceAtomically(dir.Path("sub"), "new"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path("sub")));
    EXPECT_EQ(dir.Entries(), (Names{"Vardel.ini", "sub"}));
}

TEST_F(PosixFileStoreTest, FailsWhereNoFileCanBeCreated) {
    // A "directory" that is a file stops every user, root included.
    TempDir::Write(dir.Path("plain"), "x");
    EXPECT_FALSE(store.ReplaceAtomically(dir.Path("plain/Vardel.ini"), "new"));
    // Here a folder is missing as well, so making the folder must already fail, not just creating
    // the file.
    EXPECT_FALSE(store.ReplaceAtomically(dir.Path("plain/vardel/Vardel.ini"), "new"));
    EXPECT_FALSE(store.ReplaceAtomically("", "new"));
    EXPECT_FALSE(store.Exists(dir.Path("plain/Vardel.ini")));
    EXPECT_EQ(TempDir::Read(dir.Path("plain")), "x");
    EXPECT_EQ(dir.Entries(), Names{"plain"});
}

// The first write into a configuration folder that is not there yet (~/.config/vardel/).
TEST_F(PosixFileStoreTest, MakesMissingFoldersForTheUserAlone) {
    // Gives the existing folder a mode other than 0700, so that tightening it by mistake would be
    // noticed below.
    ASSERT_EQ(chmod(dir.Root().c_str(), 0755), 0);
    ASSERT_TRUE(store.ReplaceAtomically(dir.Path("config/vardel/Vardel.ini"), "new"));
    EXPECT_EQ(TempDir::Read(dir.Path("config/vardel/Vardel.ini")), "new");
    EXPECT_EQ(Mode(dir.Path("config")), 0700u);
    EXPECT_EQ(Mode(dir.Path("config/vardel")), 0700u);
    EXPECT_EQ(Mode(dir.Root()), 0755u) << "a folder that was there keeps its mode";
    EXPECT_EQ(std::filesystem::directory_iterator(dir.Path("config/vardel"))->path().filename(),
              "Vardel.ini");
}

TEST_F(PosixFileStoreTest, ReadOnlyDirectoryKeepsTheOldFile) {
    std::string ini = dir.Path("ro/Vardel.ini");
    std::filesystem::create_directory(dir.Path("ro"));
    TempDir::Write(ini, "old");
    // Creating and renaming files needs write permission on the directory; the mode of the file
    // itself does not matter.
    ASSERT_EQ(chmod(dir.Path("ro").c_str(), 0555), 0);
    if (access(dir.Path("ro").c_str(), W_OK) == 0) {
        // Write permission is given back before leaving, here and at the end of the test, so that
        // the temporary tree can be removed by an ordinary user.
        chmod(dir.Path("ro").c_str(), 0755);
        GTEST_SKIP() << "this user may write into read-only directories (root); the failing "
                        "paths are covered by the other tests";
    }
    EXPECT_FALSE(store.ReplaceAtomically(ini, "new"));
    EXPECT_EQ(TempDir::Read(ini), "old");
    EXPECT_EQ(dir.Entries("ro"), Names{"Vardel.ini"});
    chmod(dir.Path("ro").c_str(), 0755);
}

// Every step after the temporary file exists fails once; the old file stays and the temporary
// file goes.
struct Failure {
    const char* name;
    // In the order write, fsync, rename, as the initialisers below fill it.
    FileStoreCalls calls;
};

ssize_t FullDisk(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}
// Takes a few bytes, then the disk is full: each replacement makes exactly these two calls.
ssize_t ShortThenFull(int fd, const void* data, size_t size) {
    // The count outlives a single replacement, so even calls write and odd ones fail. For "new
    // content", 11 bytes, the first call takes "new" and the second, for the remaining 8, reports
    // the full disk.
    static int calls = 0;
    if (calls++ % 2 == 0) {
        return ::write(fd, data, size > 3 ? 3 : size);
    }
    errno = ENOSPC;
    return -1;
}
int FailingSync(int) {
    errno = EIO;
    return -1;
}
// Only the directory fails to sync: the new content is in place but might not survive a crash.
int FailingDirectorySync(int fd) {
    // The same fsync function serves the temporary file and its directory, so the descriptor's
    // type decides which one fails.
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}
int FailingRename(const char*, const char*) {
    // The error rename gives when source and target lie on different file systems.
    errno = EXDEV;
    return -1;
}

TEST_F(PosixFileStoreTest, AnyFailingStepKeepsTheOldFile) {
    // Each row below swaps one real call for a failing one, so a failure can be traced to that
    // step.
    FileStoreCalls sys = SystemFileStoreCalls();
    const Failure failures[] = {
        {"full disk", {FullDisk, sys.fsync, sys.rename}},
        {"disk full after a part", {ShortThenFull, sys.fsync, sys.rename}},
        {"sync", {sys.write, FailingSync, sys.rename}},
        {"rename", {sys.write, sys.fsync, FailingRename}},
    };
    std::string ini = dir.Path("Vardel.ini");
    TempDir::Write(ini, "old");
    for (const Failure& f : failures) {
        PosixFileStore failing(f.calls);
        EXPECT_FALSE(failing.ReplaceAtomically(ini, "new content")) << f.name;
        EXPECT_EQ(TempDir::Read(ini), "old") << f.name;
        EXPECT_EQ(dir.Entries(), Names{"Vardel.ini"}) << f.name;
    }

    // The directory is synced after the rename, so here false does not mean that the old content
    // is still there: the caller is told of a failure although the new file is in place.
    PosixFileStore unsynced({sys.write, FailingDirectorySync, sys.rename});
    EXPECT_FALSE(unsynced.ReplaceAtomically(ini, "new content"));
    EXPECT_EQ(TempDir::Read(ini), "new content");
    EXPECT_EQ(dir.Entries(), Names{"Vardel.ini"});
}

}  // namespace
