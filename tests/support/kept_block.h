// kept_block.h - a probe's hold on the blocks it allocates: each is written where the compiler must
// assume it is read, so that no new and delete pair of a probe is left out.
#pragma once

namespace scenario {

inline const void* volatile seen_block;

template <typename T> T* kept(T* block) {
    seen_block = block;
    return block;
}

} // namespace scenario
