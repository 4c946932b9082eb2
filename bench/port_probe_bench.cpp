// How long the interface dialog's port list takes to build: 255 numbers looked up through the
// real device layer, which reads the kernel's device information and lock records and opens no
// device. Every number that would name a machine's serial device is linked under ports/, one
// to a pseudo-terminal and the rest to nothing, so the list is the same on every machine.
#include <benchmark/benchmark.h>

#include "comms/com_port.h"
#include "comms/port_list.h"
#include "platform/fake/fake_error_reporter.h"
#include "platform/fake/fake_thread_priority.h"
#include "platform/hand_over.h"
#include "platform/posix/posix_comm_device.h"
#include "platform/posix/pseudo_terminal.h"

namespace {

void BM_BuildPortList(benchmark::State& state) {
    PseudoTerminal com7;
    if (!com7.Valid()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    for (int n = 1; n <= 96; ++n) {
        if (n != PseudoTerminal::kPort) {
            com7.Link(n, com7.Path("no-such-device"));
        }
    }
    PosixCommDevice device(com7.ProgramDir());
    HandOver handOver;
    FakeErrorReporter reporter;
    FakeThreadPriority priority;
    TComPort port({device, handOver, reporter, priority});
    for (auto _ : state) {
        PortList list = BuildPortList(port, 7);
        benchmark::DoNotOptimize(list);
        if (list.rows.size() != 1) {
            state.SkipWithError("unexpected port list");
            return;
        }
    }
}
BENCHMARK(BM_BuildPortList)->Unit(benchmark::kMicrosecond);

}  // namespace
