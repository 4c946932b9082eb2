/*
 * Runs both POSIX outputs against the real kernel: datagrams go to a socket file bound in a
 * temporary folder, and System V segments are made under keys derived from the process id. The
 * socket test sends to a live receiver first and then to paths that fail, comparing LastError
 * after each refusal. The shared memory tests also look at the segment through shmget and shmctl,
 * and delete it with IPC_RMID because such a segment outlives its process.
 */
#include <gtest/gtest.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/temp_dir.h"
#include "timeservice/posix/sysv_shared_memory.h"
#include "timeservice/posix/unix_datagram_socket.h"
#include "timeservice/shm_time.h"

namespace {

// A socket file bound in a fresh temporary folder, as chronyd binds its SOCK path.
class BoundSocket {
  public:
    BoundSocket() {
        path_ = dir_.Path("refclock.sock");
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        // copy() writes no terminator; the zeroed struct supplies it while the path is shorter
        // than sun_path.
        path_.copy(a.sun_path, path_.size());
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    }
    ~BoundSocket() { ::close(fd_); }
    std::string Receive() {
        char buffer[256];
        // With MSG_DONTWAIT a datagram that never came gives an empty string instead of hanging
        // the test.
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        return n < 0 ? std::string() : std::string(buffer, static_cast<size_t>(n));
    }
    const std::string& Path() const { return path_; }

  private:
    TempDir dir_;
    std::string path_;
    int fd_ = -1;
};

TEST(UnixDatagramSocketTest, DeliversToABoundSocketAndSaysWhyNot) {
    BoundSocket receiver;
    UnixDatagramSocket socket;
    ASSERT_TRUE(socket.SendTo(receiver.Path(), "abc", 3));
    EXPECT_EQ(receiver.Receive(), "abc");

    EXPECT_FALSE(socket.SendTo(receiver.Path() + ".missing", "abc", 3));
    EXPECT_EQ(socket.LastError(), "sendto: 2=No such file or directory");
    // 200 characters cannot fit sun_path (108 bytes on Linux), so the error is a text of its own,
    // without an errno.
    EXPECT_FALSE(socket.SendTo(std::string(200, 'a'), "abc", 3));
    EXPECT_EQ(socket.LastError(), "Ungültiger Socket-Pfad");
}

TEST(SysvSharedMemoryTest, CreatesTheSegmentAndFindsItAgain) {
    // The process id keeps parallel runs apart: 70000 % 0xFFFF is 0x1171, so the key is
    // 0x56441171. The remainder stays below 0x10000 and cannot reach the 0x5645 keys of the test
    // below.
    const int key = 0x56440000 + static_cast<int>(::getpid() % 0xFFFF);
    SysvSharedMemory memory;
    ShmTime* first = memory.Attach(key, 0600);
    ASSERT_NE(first, nullptr) << memory.LastError();
    first->nsamples = 7;
    ShmTime* second = memory.Attach(key, 0600);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->nsamples, 7);
    // Size 0 without IPC_CREAT only looks the segment up.
    const int id = ::shmget(key, 0, 0);
    shmid_ds info{};
    ASSERT_EQ(::shmctl(id, IPC_STAT, &info), 0);
    EXPECT_EQ(info.shm_segsz, sizeof(ShmTime));
    EXPECT_EQ(info.shm_perm.mode & 0777, 0600u);
    memory.Detach(first);
    memory.Detach(second);
    ::shmctl(id, IPC_RMID, nullptr);
}

// A segment made for another time_t (80 bytes on armhf) or any other size is refused with
// both sizes named, never attached and read in the wrong places.
class ForeignSegmentTest : public ::testing::TestWithParam<size_t> {};

TEST_P(ForeignSegmentTest, IsRefusedNamingBothSizes) {
    const int key = 0x56450000 + static_cast<int>(::getpid() % 0xFFFF);
    // IPC_EXCL fails on an existing key, so the segment surely has the size asked for here.
    const int id = ::shmget(key, GetParam(), IPC_CREAT | IPC_EXCL | 0600);
    ASSERT_GE(id, 0);
    SysvSharedMemory memory;
    EXPECT_EQ(memory.Attach(key, 0600), nullptr);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08x", static_cast<unsigned>(key));
    EXPECT_EQ(memory.LastError(), "Segment " + std::string(hex) + " hat " +
                                      std::to_string(GetParam()) + " Bytes, erwartet " +
                                      std::to_string(sizeof(ShmTime)) +
                                      " Bytes (anderes time_t als der Zeitdienst?)");
    ::shmctl(id, IPC_RMID, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ForeignSegmentTest, ::testing::Values(80, 88, 120),
                         [](const auto& tp) { return std::to_string(tp.param) + "Bytes"; });

}  // namespace
