# The list and array sorts and the shared checks of their suites. malloc is wrapped so that the
# array merge sort can be refused its scratch buffer; unarmed, the wrapper passes every call on.
listlab_gtest(sorts_test SOURCES sorts_test.cpp LIBS listlab_suites listlab_seam_malloc_refusal)

# The sort table against the sorts that the library defines and the entry points it names; the
# program exports its symbols so that dladdr can name them.
listlab_gtest(sort_table_test SOURCES sort_table_test.cpp LIBS intlist
              DEFINITIONS INTLIST_LIBRARY="$<TARGET_FILE:intlist>")
set_target_properties(listlab_sort_table_test PROPERTIES ENABLE_EXPORTS ON)

# The inlined comparisons of the two known criteria against the same orders through a pointer.
listlab_gtest(known_order_test SOURCES known_order_test.cpp LIBS intlist)

# The array quick sort's heap-sort fallback, driven through its engine's header.
listlab_gtest(quick_sort_fallback_test SOURCES quick_sort_fallback_test.cpp support/adversary.cpp
              LIBS intlist INCLUDES ${PROJECT_SOURCE_DIR}/src)

# The list merge sort's tracker and criterion calls, step for step: through the seam of alloc_mem
# and free_mem every tracker call is traced and chosen allocations refused.
listlab_gtest(merge_sort_list_test SOURCES merge_sort_list_test.cpp
              LIBS intlist listlab_seam_alloc_refusal)

# The work bounds of the sorts against a criterion that decides its answers to make every pivot
# bad, and on plain orders. malloc is wrapped so that the array merge sort can be refused its
# buffer; unarmed, the wrapper passes every call on.
listlab_gtest(sort_budget_test SOURCES sort_budget_test.cpp support/adversary.cpp
              LIBS intlist listlab_seam_malloc_refusal)

# The counts the array engines promise: the known criteria compared inline (counted through a
# link-time wrap of both), and the pattern-defeating engine's passes.
listlab_gtest(sort_engine_count_test SOURCES sort_engine_count_test.cpp
              LIBS intlist listlab_seam_known_criteria_seam)
