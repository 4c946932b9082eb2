#pragma once

#include "timeservice/realtime_source.h"

class SystemRealtimeSource : public RealtimeSource {
  public:
    int64_t NowNs() override;
};
