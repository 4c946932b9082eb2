#pragma once

#include <sys/types.h>

#include "platform/file_store.h"

// The system calls that can fail after the temporary file exists, handed in so that tests can
// make each of them fail on a real directory.
struct FileStoreCalls {
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
};

// The standard calls.
FileStoreCalls SystemFileStoreCalls();

// Files on the local file system. A replacement is written to a temporary file beside the
// target, flushed to disk and renamed over the target, and the directory is flushed too, so a
// crash or a full disk leaves the old file or the new one, never a mixture. The target keeps
// its permission bits; a new file gets the ones the umask allows. A target that is a symbolic
// link is written through: the file it points to is replaced and the link stays. A link
// pointing nowhere, or a target that is no regular file, is not written. Missing folders on the
// way to a new file are made, readable by the user alone.
class PosixFileStore : public FileStore {
  public:
    PosixFileStore() : PosixFileStore(SystemFileStoreCalls()) {}
    explicit PosixFileStore(const FileStoreCalls& calls) : calls_(calls) {}

    std::optional<std::string> ReadAll(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool ReplaceAtomically(const std::string& path, const std::string& content) override;

  private:
    bool WriteAll(int fd, const std::string& content);
    bool SyncDirectory(const std::string& dir);

    FileStoreCalls calls_;
};
