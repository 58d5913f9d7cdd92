// descendants.cpp - walks /proc/<pid>/stat for each process's parent and follows the chain.
#include "descendants.h"

#include "error_text.h"
#include "unique_fd.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <unordered_map>

namespace vetkit_junit {

namespace {

constexpr std::size_t STAT_BYTES = 1024; // the start of a stat line, up to its parent and more

// The parent that /proc/<pid>/stat gives, or 0 when the process is gone. The command name
// in parentheses may hold anything, so the fields are read after its last ')'.
pid_t parent_of(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    const UniqueFd stat_file(open(path, O_RDONLY | O_CLOEXEC));
    if (!stat_file.is_open()) {
        return 0;
    }
    char text[STAT_BYTES];
    const ssize_t got = read(stat_file.get(), text, sizeof text);
    if (got <= 0) {
        return 0;
    }
    const std::string_view stat(text, static_cast<std::size_t>(got));
    const std::size_t name_end = stat.rfind(')');
    // ") S 1234 ...": the state, then the parent.
    if (name_end == std::string_view::npos || name_end + 4 >= stat.size()) {
        return 0;
    }
    const std::string_view fields = stat.substr(name_end + 4);
    int parent = 0;
    std::from_chars(fields.data(), fields.data() + fields.size(), parent);
    return parent;
}

} // namespace

bool find_descendants(pid_t ancestor, std::vector<pid_t>& found, std::string& problem) {
    found.clear();
    DIR* const proc = opendir("/proc");
    if (proc == nullptr) {
        problem = "cannot read /proc for the processes it started: " + junit_error_text(errno);
        return false;
    }
    // The ids first, with the directory closed before any stat file is opened: one descriptor
    // at a time suffices.
    std::vector<pid_t> pids;
    errno = 0;
    while (const dirent* entry = readdir(proc)) {
        const std::string_view name = entry->d_name;
        int pid = 0;
        const auto [stop, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
        if (error == std::errc{} && stop == name.data() + name.size() && pid > 0) {
            pids.push_back(pid);
        }
    }
    const int read_error = errno;
    closedir(proc);
    if (read_error != 0) {
        problem = "cannot read /proc for the processes it started: " + junit_error_text(read_error);
        return false;
    }
    std::unordered_map<pid_t, pid_t> parents;
    for (const pid_t pid : pids) {
        if (const pid_t parent = parent_of(pid); parent > 0) {
            parents.emplace(pid, parent);
        }
    }
    for (const auto& [pid, parent] : parents) {
        // Up the chain; a chain is short, and one that loops (ids reused while reading) ends.
        pid_t up = parent;
        for (std::size_t steps = 0; up > 1 && up != ancestor && steps < parents.size(); ++steps) {
            const auto next = parents.find(up);
            up = next != parents.end() ? next->second : 0;
        }
        if (up == ancestor && pid != ancestor) {
            found.push_back(pid);
        }
    }
    return true;
}

} // namespace vetkit_junit
