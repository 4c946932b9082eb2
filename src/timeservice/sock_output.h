#pragma once

#include "timeservice/sample_output.h"

class DatagramSocket;

// Samples as chrony's SOCK datagrams to the socket file chronyd created.
class SockOutput : public SampleOutput {
  public:
    SockOutput(DatagramSocket& socket, std::string path)
        : socket_(socket), path_(std::move(path)) {}

    bool Send(const ReferenceSample& sample) override;
    std::string Name() const override { return "SOCK " + path_; }
    std::string LastError() const override { return error_; }

  private:
    DatagramSocket& socket_;
    std::string path_;
    std::string error_;
};
