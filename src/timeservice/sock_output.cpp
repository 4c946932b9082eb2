/*
 * Packs each sample into one datagram for path_ and keeps the socket's error text when sending
 * fails.
 */
#include "timeservice/sock_output.h"

#include "timeservice/datagram_socket.h"
#include "timeservice/sock_sample.h"

bool SockOutput::Send(const ReferenceSample& sample) {
    const SockSample datagram = MakeSockSample(sample);
    if (!socket_.SendTo(path_, &datagram, sizeof datagram)) {
        error_ = socket_.LastError();
        return false;
    }
    error_.clear();
    return true;
}
