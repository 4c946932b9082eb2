#include "timeservice/logged_outputs.h"

#include "platform/event_log.h"
#include "timeservice/sample_output.h"

void LoggedOutputs::Add(std::unique_ptr<SampleOutput> output) {
    outputs_.push_back({std::move(output), State::kUntried});
}

void LoggedOutputs::Take(const ReferenceSample& sample) {
    for (Entry& e : outputs_) {
        const std::string name = "Zeitdienst " + e.output->Name() + ": ";
        if (e.output->Send(sample)) {
            if (e.state != State::kWorking) {
                log_.Line(name + (e.state == State::kUntried
                                      ? "Zeitmarken werden übergeben"
                                      : "Zeitmarken werden wieder übergeben"));
                e.state = State::kWorking;
            }
        } else if (e.state != State::kFailing) {
            log_.Warning(name + e.output->LastError() + "; neuer Versuch mit jeder Zeitmarke");
            e.state = State::kFailing;
        }
    }
}
