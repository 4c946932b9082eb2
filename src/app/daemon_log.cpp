/*
 * Turns minute mark reports and receiver status codes into German text lines and hands them to the
 * event log. Free functions build the text without touching the log; the DaemonLog methods decide
 * when a line is written and at which level. The last status seen is remembered, so polling with
 * an unchanged one writes nothing.
 */
#include "app/daemon_log.h"

#include "main/receiver_status.h"
#include "platform/event_log.h"
#include "tool/format_num.h"

namespace {

std::string DateTimeText(const SYSTEMTIME& t) {
    return FormatNumZero(t.wDay, 2) + "." + FormatNumZero(t.wMonth, 2) + "." +
           FormatNumZero(t.wYear, 4) + " " + FormatNumZero(t.wHour, 2) + ":" +
           FormatNumZero(t.wMinute, 2);
}

}  // namespace

void LogErrorReporter::ShowException(const std::string& message) {
    log_.Error("Fehler: " + message);
}

std::string StatusLine(int32_t status) {
    switch (status) {
        case rsOk:
            return "Status: Empfang in Ordnung";
        case rsDataError:
            return "Status: Datenfehler";
        case rsNoSignal:
            return "Status: Kein Signal";
        case rsWait:
            return "Status: Bitte warten";
        case rsDisturbed:
            return "Status: Störung";
        case rsNoGameDriver:
            return "Status: Kein Joystick-Treiber";
        case rsNoJoystick:
            return "Status: Kein Joystick";
        case rsJoyUnplugged:
            return "Status: Joystick abgezogen";
        // Catches every code without a case above, so a newly added status reads as a gameport
        // error until it gets its own.
        default:
            return "Status: Gameport-Fehler";
    }
}

std::string MinuteMarkLine(const MinuteMarkReport& r) {
    std::string line = "Minutenmarke nach " + FormatNum(r.interval, 0) + " ms: ";
    // Both early returns come before r.sent is read, so a failed telegram never prints a time.
    if (!r.complete) {
        return line + "Telegramm unvollständig";
    }
    if (!r.valid) {
        return line + "Telegramm ungültig";
    }
    line += DateTimeText(r.sent) + (r.summer ? " MESZ" : " MEZ");
    // The ":00" is fixed text; the seconds of r.telegram are not read.
    if (r.clockSet) {
        line += ", PC-Uhr gestellt auf " + DateTimeText(r.telegram) + ":00";
    }
    return line;
}

void DaemonLog::OnMinuteMark(const MinuteMarkReport& report) {
    log_.Line(MinuteMarkLine(report));
}

void DaemonLog::StatusSeen(int32_t status) {
    if (status != status_) {
        // "No signal" is where every start begins; it is a fault only once a signal was seen.
        const bool start = status_ == -1 && status == rsNoSignal;
        // Stored only after `start` is computed, which needs the old value: -1 to rsNoSignal logs
        // a plain line, rsOk to rsNoSignal a warning.
        status_ = status;
        // Waiting for the first good minute is no fault; every other state but a good one is.
        if (status == rsOk || status == rsWait || start) {
            log_.Line(StatusLine(status));
        } else {
            log_.Warning(StatusLine(status));
        }
    }
}
