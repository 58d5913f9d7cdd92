// unique_fd.cpp - pipes whose ends close themselves.
#include "unique_fd.h"

#include <cerrno>
#include <fcntl.h>

namespace vetkit_junit {

PipeFds make_pipe() {
    int fds[2] = {-1, -1};
    PipeFds ends;
    if (pipe2(fds, O_CLOEXEC) != 0) {
        ends.error = errno;
        return ends;
    }
    ends.read_end.reset(fds[0]);
    ends.write_end.reset(fds[1]);
    return ends;
}

} // namespace vetkit_junit
