/*
 * Attaches the unit's segment when a sample needs it, keeps it for later samples and detaches it
 * on destruction.
 */
#include "timeservice/shm_output.h"

#include "timeservice/shared_memory.h"
#include "timeservice/shm_time.h"

ShmOutput::~ShmOutput() {
    if (segment_ != nullptr) {
        memory_.Detach(segment_);
    }
}

bool ShmOutput::Send(const ReferenceSample& sample) {
    if (segment_ == nullptr) {
        // Unit 2, for example, gives key 0x4E545032 and mode 0666.
        segment_ = memory_.Attach(kShmKeyBase + unit_, ModeOfUnit(unit_));
        if (segment_ == nullptr) {
            error_ = memory_.LastError();
            return false;
        }
    }
    WriteShmSample(*segment_, sample);
    error_.clear();
    return true;
}

std::string ShmOutput::Name() const {
    return "SHM " + std::to_string(unit_);
}
