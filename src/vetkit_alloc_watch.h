// vetkit_alloc_watch.h - private: where the heap wrappers (the allocation tracker and the
// operator new of listlab::vetkit_new) meet the framework's refusal sweep.
//
// Neither side includes the other's header. Each defines its own functions below and calls the
// other side's through weak references, which stay null when that side is not linked in: the
// tracker then runs as if no sweep existed, and the sweep watches no tracker. So a program that
// links the tracker and calls vetkit_main is watched with no further line of its own.
#pragma once

#include <cstddef>

namespace vetkit::alloc_watch {

// How a release met the wrapper's records.
enum class Release {
    TRACKED,   // a block that the wrapper knew as live
    UNTRACKED, // a pointer that it did not know
    NULL_POINTER,
};

// The sweep's side, defined by the framework's vetkit_sweep.cpp.

// Called by a wrapper at the start of every allocation call; true when this call is to be
// refused, as if the heap had run out. `throwing` tells a throwing operator new, which then
// throws std::bad_alloc.
[[gnu::weak]] bool refuses_allocation(bool throwing);

// Called with every block that a wrapper has granted.
[[gnu::weak]] void granted(const void* block);

// Called with every release that a wrapper was asked for.
[[gnu::weak]] void released(const void* block, Release how);

// The tracker's side, defined by allocator.cpp: its whole state (refusal switch, counters,
// table) as a copy of `tracker_state_size()` bytes, to start runs of a test from the same state.

[[gnu::weak]] std::size_t tracker_state_size();

// Copies the tracker's state into `out`, which holds tracker_state_size() bytes.
[[gnu::weak]] void save_tracker_state(void* out);

// Puts back a state that save_tracker_state copied.
[[gnu::weak]] void restore_tracker_state(const void* saved);

} // namespace vetkit::alloc_watch
