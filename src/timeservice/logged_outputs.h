#pragma once

#include <memory>
#include <vector>

#include "timeservice/sample_output.h"
#include "timeservice/sample_sink.h"

class EventLog;

// Hands every sample to each output. An output that stops taking them costs one line in the
// log, and one more when it takes them again; it is simply tried again with the next sample.
class LoggedOutputs : public SampleSink {
  public:
    explicit LoggedOutputs(EventLog& log) : log_(log) {}

    void Add(std::unique_ptr<SampleOutput> output);
    bool Empty() const { return outputs_.empty(); }
    void Take(const ReferenceSample& sample) override;

  private:
    enum class State { kUntried, kWorking, kFailing };
    struct Entry {
        std::unique_ptr<SampleOutput> output;
        State state = State::kUntried;
    };

    EventLog& log_;
    std::vector<Entry> outputs_;
};
