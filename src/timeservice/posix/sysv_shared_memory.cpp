#include "timeservice/posix/sysv_shared_memory.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cerrno>
#include <cstring>

#include "platform/error_text.h"
#include "timeservice/shm_time.h"

namespace {

std::string SystemError(const char* call) {
    const int code = errno;
    return std::string(call) + ": " + FormatErrorText(code, std::strerror(code));
}

}  // namespace

ShmTime* SysvSharedMemory::Attach(int key, int mode) {
    const int id = ::shmget(static_cast<key_t>(key), sizeof(ShmTime), IPC_CREAT | mode);
    if (id < 0) {
        error_ = SystemError("shmget");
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
