/*
 * Wraps a pidfd, opened by raw system call and polled with a zero timeout, so asking whether the
 * process ended never waits.
 */
#include "ProcessDescriptor.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

ProcessDescriptor::ProcessDescriptor(pid_t process)
    : descriptor_(static_cast<int>(::syscall(SYS_pidfd_open, process, 0)))
{
}

ProcessDescriptor::~ProcessDescriptor()
{
    if (Valid())
        ::close(descriptor_);
}

bool ProcessDescriptor::Ended() const
{
    pollfd ended{descriptor_, POLLIN, 0};
    return Valid() && ::poll(&ended, 1, 0) > 0;
}
