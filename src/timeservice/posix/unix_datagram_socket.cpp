/*
 * Sends datagrams to a path given with each call, over one socket that is opened on the first send
 * with a usable path and kept until destruction.
 */
#include "timeservice/posix/unix_datagram_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/error_text.h"

namespace {

std::string SystemError(const char* call) {
    // errno is saved first, because the calls that build the text may change it.
    const int code = errno;
    return std::string(call) + ": " + FormatErrorText(code, std::strerror(code));
}

}  // namespace

UnixDatagramSocket::~UnixDatagramSocket() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool UnixDatagramSocket::SendTo(const std::string& path, const void* data, size_t size) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path is only ever an address: no shell, nothing run or created from it.
    if (path.empty() || path.size() >= sizeof address.sun_path ||
        path.find('\0') != std::string::npos) {
        error_ = "Ungültiger Socket-Pfad";
        return false;
    }
    // The address was zeroed and the path is shorter than sun_path, so a null byte still follows
    // the copied path.
    std::memcpy(address.sun_path, path.data(), path.size());
    if (fd_ < 0) {
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) {
            error_ = SystemError("socket");
            return false;
        }
    }
    // When the receiver's queue is full this fails at once instead of waiting; the socket stays
    // open for the next call.
    const ssize_t sent = ::sendto(fd_, data, size, MSG_DONTWAIT | MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (sent != static_cast<ssize_t>(size)) {
        error_ = sent < 0 ? SystemError("sendto") : "sendto: unvollständig gesendet";
        return false;
    }
    error_.clear();
    return true;
}
