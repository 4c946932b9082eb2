#pragma once

#include <optional>
#include <string>

// Whole-file access for small text files such as the settings file.
class FileStore {
  public:
    virtual ~FileStore() = default;
    // The file's bytes; nullopt when it does not exist or cannot be read.
    virtual std::optional<std::string> ReadAll(const std::string& path) = 0;
    // True when something lies at the path (a file, even one that cannot be read, or a link,
    // even a broken one), or when that cannot be told; false only when nothing is there.
    virtual bool Exists(const std::string& path) = 0;
    // Replaces the file's content through a temporary file and an atomic rename, so the
    // file is either the old or the new content, never a mixture. False on any failure.
    virtual bool ReplaceAtomically(const std::string& path, const std::string& content) = 0;
};
