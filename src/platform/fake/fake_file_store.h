#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/file_store.h"

// Files in memory. Writes can be made to fail, as on a full disk or in a read-only directory.
class FakeFileStore : public FileStore {
  public:
    std::map<std::string, std::string> files;
    std::set<std::string> unreadable;  // these exist but cannot be read
    bool failWrites = false;
    int replacements = 0;  // successful writes

    std::optional<std::string> ReadAll(const std::string& path) override {
        auto it = files.find(path);
        if (it == files.end() || unreadable.count(path) != 0) {
            return std::nullopt;
        }
        return it->second;
    }
    bool Exists(const std::string& path) override {
        return files.count(path) != 0 || unreadable.count(path) != 0;
    }
    bool ReplaceAtomically(const std::string& path, const std::string& content) override {
        if (failWrites) {
            return false;
        }
        files[path] = content;
        ++replacements;
        return true;
    }
};
