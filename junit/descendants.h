// descendants.h - the processes descended from a process, whatever their session or group, found
// by their parents in /proc.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace vetkit_junit {

// Fills `found` with every living process whose chain of parents leads to `ancestor`, which is
// not among them; false, with the reason in `problem`, when /proc cannot be read.
bool find_descendants(pid_t ancestor, std::vector<pid_t>& found, std::string& problem);

} // namespace vetkit_junit
