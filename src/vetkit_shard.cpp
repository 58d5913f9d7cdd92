// vetkit_shard.cpp - the sharding protocol: the share a run is asked for, its status file and the
// dealing of the selected tests.
#include "vetkit_shard.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

using vetkit::Shard;

// One protocol's pair of variables.
struct ShardVariables {
    const char* total;
    const char* index;
};

constexpr ShardVariables GTEST_VARIABLES = {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX"};
constexpr ShardVariables BAZEL_VARIABLES = {"TEST_TOTAL_SHARDS", "TEST_SHARD_INDEX"};
// Both names are tried, so a run with both variables set touches both files.
constexpr const char* STATUS_FILE_VARIABLES[] = {"GTEST_SHARD_STATUS_FILE",
                                                 "TEST_SHARD_STATUS_FILE"};

// Reads the whole of `text` as a decimal int; false for anything else, an empty text included.
bool read_int(std::string_view text, int& value) {
    const char* const end = text.data() + text.size();
    // from_chars takes a leading minus but no plus sign or blanks, so "-1" is read here and left
    // to the caller's range check. A number too large for int comes back as an error.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Without the comparison with `end`, "4x" would pass as 4.
    return error == std::errc{} && stop == end && !text.empty();
}

// "NAME=\"value\"", as a message names a variable.
std::string named(const char* name, const char* value) {
    return std::string(name) + "=\"" + value + "\"";
}

// Checks an index and a count read from `index_text` and `count_text`, which the messages call
// `index_name` and `count_name`.
bool check_shard(const std::string& index_name, const char* index_text,
                 const std::string& count_name, const char* count_text, Shard& shard,
                 std::string& why) {
    // The count is settled before the index, since the last test compares the two. Only the first
    // fault is told, and `shard` may be partly written when the result is false.
    if (!read_int(count_text, shard.count)) {
        why = count_name + " is not a whole number";
    } else if (shard.count < 1) {
        why = count_name + " is not at least 1";
    } else if (!read_int(index_text, shard.index)) {
        why = index_name + " is not a whole number";
    } else if (shard.index < 0) {
        why = index_name + " is negative";
    } else if (shard.index >= shard.count) {
        // Indices start at 0: of 3 shards the last is 2, and 3 is refused.
        why = index_name + " is not below " + count_name;
    } else {
        return true;
    }
    return false;
}

// Reads one protocol's pair; `set` tells whether it is set at all.
bool read_pair(const ShardVariables& names, Shard& shard, bool& set, std::string& why) {
    const char* const total = std::getenv(names.total);
    const char* const index = std::getenv(names.index);
    // A variable set to an empty text counts as set, so it ends in "is not a whole number" rather
    // than in the default share.
    set = total != nullptr || index != nullptr;
    if (!set) {
        return true;
    }
    if (total == nullptr || index == nullptr) {
        const char* const given = total != nullptr ? names.total : names.index;
        const char* const missing = total != nullptr ? names.index : names.total;
        why = std::string(given) + " is set without " + missing;
        return false;
    }
    return check_shard(named(names.index, index), index, named(names.total, total), total, shard,
                       why);
}

} // namespace

namespace vetkit {

bool parse_shard(const char* text, Shard& shard, std::string& why) {
    const std::string_view value = text;
    const std::size_t slash = value.find('/');
    if (slash == std::string_view::npos) {
        why = "not INDEX/COUNT";
        return false;
    }
    // The split is at the first slash: "1/2/3" gives the count "2/3", which read_int refuses. The
    // parts are copied because check_shard takes null-terminated texts, and a pointer into `text`
    // would run on past the slash.
    const std::string index(value.substr(0, slash));
    const std::string count(value.substr(slash + 1));
    return check_shard("its INDEX", index.c_str(), "its COUNT", count.c_str(), shard, why);
}

bool shard_from_environment(Shard& shard, std::string& why) {
    // Local shards keep the caller's `shard` untouched when a pair is wrong or the two disagree.
    Shard gtest;
    Shard bazel;
    bool gtest_set = false;
    bool bazel_set = false;
    if (!read_pair(GTEST_VARIABLES, gtest, gtest_set, why) ||
        !read_pair(BAZEL_VARIABLES, bazel, bazel_set, why)) {
        return false;
    }
    if (gtest_set && bazel_set) {
        // Counts are compared first, so the message names the totals when both numbers differ and
        // the indices only when the totals agree.
        const bool same_count = gtest.count == bazel.count;
        if (!same_count || gtest.index != bazel.index) {
            const char* const bazel_name =
                same_count ? BAZEL_VARIABLES.index : BAZEL_VARIABLES.total;
            const char* const gtest_name =
                same_count ? GTEST_VARIABLES.index : GTEST_VARIABLES.total;
            why = named(bazel_name, std::getenv(bazel_name)) + " differs from " +
                  named(gtest_name, std::getenv(gtest_name));
            return false;
        }
    }
    shard = gtest_set ? gtest : bazel_set ? bazel : Shard{};
    return true;
}

bool write_shard_status_files(std::string& why) {
    for (const char* variable : STATUS_FILE_VARIABLES) {
        const char* const path = std::getenv(variable);
        if (path == nullptr) {
            continue;
        }
        // Append mode creates a missing file but keeps the contents of one that is already there.
        std::FILE* const file = std::fopen(path, "a");
        if (file == nullptr) {
            why = named(variable, path) + ": cannot create the file: " + std::strerror(errno);
            return false;
        }
        std::fclose(file);
    }
    return true;
}

std::vector<int> deal_shard(const std::vector<int>& selected, const Shard& shard) {
    std::vector<int> share;
    // Needs a checked shard: a count of 0 would never advance. With index 1 and count 2, five
    // tests give positions 1 and 3. An index past the selection gives an empty share. Runs with
    // the same selection and count, one for each index, cover every position exactly once.
    for (std::size_t position = static_cast<std::size_t>(shard.index); position < selected.size();
         position += static_cast<std::size_t>(shard.count)) {
        share.push_back(selected[position]);
    }
    return share;
}

} // namespace vetkit
