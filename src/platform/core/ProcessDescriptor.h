#pragma once

#include <sys/types.h>

// A pidfd: a descriptor of one process that becomes readable once the process has ended, a
// zombie not yet reaped included. Closed with its owner.
class ProcessDescriptor {
public:
    // Not Valid when the process is gone or the system has no pidfds.
    explicit ProcessDescriptor(pid_t process);
    ProcessDescriptor(const ProcessDescriptor&) = delete;
    ProcessDescriptor& operator=(const ProcessDescriptor&) = delete;
    ~ProcessDescriptor();

    bool Valid() const { return descriptor_ >= 0; }
    int Descriptor() const { return descriptor_; }
    // True once the process has ended; False while it runs, and for a descriptor not Valid.
    bool Ended() const;

private:
    int descriptor_;
};
