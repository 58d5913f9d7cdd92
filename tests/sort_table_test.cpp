// sort_table_test.cpp - the sort table against the library: every sort that the library defines
// has its row, and each row names the entry points that it holds.
#include "sort_tables.h"
#include "symbols.h"

#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

// The parameters of a list sort and of an array sort, as nm writes them after the name.
constexpr std::string_view LIST_SORT = "(IntListData*, bool (*)(int, int))";
constexpr std::string_view ARRAY_SORT = "(int*, int, bool (*)(int, int))";

TEST(SortTable, HoldsARowForEverySortOfTheLibrary) {
    std::set<std::string> in_table;
    for (const SortRow& row : kSorts) {
        in_table.insert(std::string(row.list.function) + std::string(LIST_SORT));
        in_table.insert(std::string(row.array.function) + std::string(ARRAY_SORT));
    }
    int sorts = 0;
    for (const std::string& function : defined_functions(INTLIST_LIBRARY)) {
        if (function.ends_with(LIST_SORT) || function.ends_with(ARRAY_SORT)) {
            ++sorts;
            EXPECT_TRUE(in_table.contains(function)) << function << " has no row in kSorts";
        }
    }
    EXPECT_EQ(sorts, static_cast<int>(in_table.size()));
}

TEST(SortTable, NamesTheEntryPointsThatEachRowHolds) {
    for (const SortRow& row : kSorts) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(function_symbol(row.list.sort), row.list.function + std::string(LIST_SORT));
        EXPECT_EQ(function_symbol(row.array.sort), row.array.function + std::string(ARRAY_SORT));
    }
}

} // namespace
