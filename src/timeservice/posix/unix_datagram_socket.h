#pragma once

#include "timeservice/datagram_socket.h"

// A Unix-domain datagram socket of our own, unbound, sending without ever blocking.
class UnixDatagramSocket : public DatagramSocket {
  public:
    UnixDatagramSocket() = default;
    ~UnixDatagramSocket() override;
    UnixDatagramSocket(const UnixDatagramSocket&) = delete;
    UnixDatagramSocket& operator=(const UnixDatagramSocket&) = delete;

    bool SendTo(const std::string& path, const void* data, size_t size) override;
    std::string LastError() const override { return error_; }

  private:
    int fd_ = -1;
    std::string error_;
};
