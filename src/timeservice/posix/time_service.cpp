/*
 * Builds the service with the outputs the settings switch on, and gives null when there are none.
 */
#include "timeservice/posix/time_service.h"

#include "platform/event_log.h"
#include "timeservice/shm_output.h"
#include "timeservice/sock_output.h"

std::unique_ptr<TimeService> TimeService::Create(const TimeServiceSettings& settings,
                                                 EventLog& log) {
    if (!settings.AnyOn()) {
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<TimeService> service(new TimeService(log));
    if (settings.shmUnit >= 0) {
        // The output keeps a reference to memory_, which is declared before outputs_ and so is
        // destroyed after it.
        service->outputs_.Add(std::make_unique<ShmOutput>(service->memory_, settings.shmUnit));
        log.Line("Zeitdienst: Zeitmarken an SHM " + std::to_string(settings.shmUnit));
    }
    if (!settings.sockPath.empty()) {
        service->outputs_.Add(std::make_unique<SockOutput>(service->socket_, settings.sockPath));
        log.Line("Zeitdienst: Zeitmarken an SOCK " + settings.sockPath);
    }
    return service;
}
