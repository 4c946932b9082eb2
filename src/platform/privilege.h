#pragma once

// The right to set the system clock, held by the process but raised only when needed.
class SystemTimePrivilege {
  public:
    virtual ~SystemTimePrivilege() = default;
    // Raises (true) or drops (false) the right in the effective set. False when the change
    // could not be made.
    virtual bool SetEnabled(bool enable) = 0;
};
