#pragma once

#include <cstddef>
#include <string>

// A datagram socket that sends to a socket file another program has bound.
class DatagramSocket {
  public:
    virtual ~DatagramSocket() = default;
    // False when the datagram was not delivered (LastError says why).
    virtual bool SendTo(const std::string& path, const void* data, size_t size) = 0;
    virtual std::string LastError() const = 0;
};
