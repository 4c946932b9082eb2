#include "timeservice/posix/sysv_shared_memory.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/error_text.h"
#include "timeservice/shm_time.h"

namespace {

std::string SystemError(const char* call) {
    const int code = errno;
    return std::string(call) + ": " + FormatErrorText(code, std::strerror(code));
}

// The segment of `key`: the one there, or a new one of our size when there is none.
int FindOrCreate(int key, int mode) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int id = ::shmget(static_cast<key_t>(key), 0, 0);
        if (id >= 0 || errno != ENOENT) {
            return id;
        }
        const int created =
            ::shmget(static_cast<key_t>(key), sizeof(ShmTime), IPC_CREAT | IPC_EXCL | mode);
        if (created >= 0 || errno != EEXIST) {
            return created;
        }
        // Another program created it in between: take that one.
    }
    return -1;
}

std::string Hex(int key) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(key));
    return text;
}

}  // namespace

ShmTime* SysvSharedMemory::Attach(int key, int mode) {
    const int id = FindOrCreate(key, mode);
    if (id < 0) {
        error_ = SystemError("shmget");
        return nullptr;
    }
    // A segment of another size was made for another layout (another time_t): its fields
    // would be read in the wrong places.
    shmid_ds info{};
    if (::shmctl(id, IPC_STAT, &info) != 0) {
        error_ = SystemError("shmctl");
        return nullptr;
    }
    if (info.shm_segsz != sizeof(ShmTime)) {
        error_ = "Segment " + Hex(key) + " hat " + std::to_string(info.shm_segsz) +
                 " Bytes, erwartet " + std::to_string(sizeof(ShmTime)) +
                 " Bytes (anderes time_t als der Zeitdienst?)";
        return nullptr;
    }
    void* address = ::shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        error_ = SystemError("shmat");
        return nullptr;
    }
    error_.clear();
    return static_cast<ShmTime*>(address);
}

void SysvSharedMemory::Detach(ShmTime* segment) {
    ::shmdt(segment);
}
