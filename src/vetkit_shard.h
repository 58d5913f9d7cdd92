// vetkit_shard.h - private: the sharding protocol of GoogleTest and Bazel, which share of the
// selected tests a run runs.
#pragma once

#include <string>
#include <vector>

namespace vetkit {

// A run's share of the selection: the tests at positions index, index + count, index + 2 * count
// and so on. The default share is the whole selection.
struct Shard {
    int index = 0;
    int count = 1;
};

// Reads --shard's "INDEX/COUNT" into `shard`; false, with `why` said, for a wrong one.
bool parse_shard(const char* text, Shard& shard, std::string& why);

// Reads the share that the environment asks for: GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX, or
// Bazel's TEST_TOTAL_SHARDS and TEST_SHARD_INDEX (alike when both pairs are set); the whole
// selection when neither is set. False, with `why` naming the variable, for a wrong value.
bool shard_from_environment(Shard& shard, std::string& why);

// Creates the file that GTEST_SHARD_STATUS_FILE or TEST_SHARD_STATUS_FILE names, when set, which
// tells a runner that the program shards; false, with `why` said, when one cannot be created.
bool write_shard_status_files(std::string& why);

// The entries of `selected` that fall to `shard`, dealt round-robin by position, in their order.
std::vector<int> deal_shard(const std::vector<int>& selected, const Shard& shard);

} // namespace vetkit
