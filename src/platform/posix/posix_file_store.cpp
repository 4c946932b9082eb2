#include "platform/posix/posix_file_store.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>

namespace {

// The process's umask without changing it: umask() itself only swaps, which would race with
// other threads creating files.
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
        }
    }
    return 022;
}

// The file a path finally names: the path itself, or the target of the links it passes.
std::optional<std::string> ResolveTarget(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        return path;
    }
    std::unique_ptr<char, decltype(&free)> real(realpath(path.c_str(), nullptr), &free);
    if (!real) {
        return std::nullopt;
    }
    return std::string(real.get());
}

// Makes the missing folders of `dir` (ending in '/'), for the user alone, as a first write
// into a configuration folder needs.
bool MakeFolders(const std::string& dir) {
    for (size_t slash = dir.find('/', 1); slash != std::string::npos;
         slash = dir.find('/', slash + 1)) {
        const std::string part = dir.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

}  // namespace

FileStoreCalls SystemFileStoreCalls() {
    return FileStoreCalls{::write, ::fsync, ::rename};
}

std::optional<std::string> PosixFileStore::ReadAll(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string content;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return content;
}

bool PosixFileStore::Exists(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0) {
        return true;
    }
    return errno != ENOENT && errno != ENOTDIR;
}

bool PosixFileStore::SyncDirectory(const std::string& dir) {
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = calls_.fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    return ok;
}

bool PosixFileStore::WriteAll(int fd, const std::string& content) {
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = calls_.write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool PosixFileStore::ReplaceAtomically(const std::string& path, const std::string& content) {
    if (path.empty()) {
        return false;
    }
    std::optional<std::string> target = ResolveTarget(path);
    if (!target) {
        return false;
    }

    mode_t mode = 0;
    struct stat st {};
    if (stat(target->c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            return false;
        }
        mode = st.st_mode & 07777;
    } else if (errno == ENOENT) {
        mode = 0666 & ~CurrentUmask();
    } else {
        return false;
    }

    // The temporary file lies in the target's own directory: a rename is atomic only within
    // one file system.
    size_t slash = target->rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : target->substr(0, slash + 1);
    std::string base = slash == std::string::npos ? *target : target->substr(slash + 1);
    std::string temp = dir + "." + base + ".XXXXXX";

    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && !dir.empty() && MakeFolders(dir)) {
        temp = dir + "." + base + ".XXXXXX";
        fd = mkostemp(temp.data(), O_CLOEXEC);
    }
    if (fd < 0) {
        return false;
    }
    bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, content) && calls_.fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok || calls_.rename(temp.c_str(), target->c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    // The new content is in place; without the directory flushed it may not survive a crash,
    // which is still worth reporting.
    return SyncDirectory(dir.empty() ? "." : dir);
}
