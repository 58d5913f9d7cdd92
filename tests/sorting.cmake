# The sorting criteria, the searches and the sorting front end, with the reports of their suites.

# Each of the four suites alone in a process of its own: search_suites <suite> [refuse].
listlab_scenario(search_suites SOURCES scenarios/search_suites.cpp LIBS listlab_suites)

# The same suites against wrong criteria, searches and front end, to read their failure paths.
listlab_scenario(search_suites_faulty
    SOURCES scenarios/search_suites.cpp scenarios/search_faulty_wraps.cpp
    LIBS listlab_suites
    LINK_OPTIONS
        -Wl,--wrap=_Z15is_in_asc_orderii
        -Wl,--wrap=_Z16is_in_desc_orderii
        -Wl,--wrap=_Z18linear_search_listP11IntListDatai
        -Wl,--wrap=_Z18binary_search_listP11IntListDataPFbiiEi
        -Wl,--wrap=_Z26binary_search_list_limitedP11IntListDataiPFbiiEi
        -Wl,--wrap=_Z18get_algorithm_name16SortingAlgorithm
        -Wl,--wrap=_Z16init_list_randomP11IntListDatai
        -Wl,--wrap=_Z9sort_listP11IntListData16SortingAlgorithmPFbiiE)

# The generator's seeding, seen from a fresh process.
listlab_scenario(front_end_seed SOURCES scenarios/front_end_seed.cpp LIBS intlist)

set(SEARCH_SUITES_PROGRAMS
    SEARCH_SUITES_PATH listlab_search_suites
    SEARCH_SUITES_FAULTY_PATH listlab_search_suites_faulty)

listlab_gtest(criteria_test SOURCES criteria_test.cpp LIBS intlist
              PROGRAMS ${SEARCH_SUITES_PROGRAMS})

# Every list_get_at call of the searches is recorded.
listlab_gtest(search_test SOURCES search_test.cpp LIBS intlist
              LINK_OPTIONS -Wl,--wrap=_Z11list_get_atP11IntListDataj
              PROGRAMS ${SEARCH_SUITES_PROGRAMS})

# Every call of the two sorts that the front end reaches is recorded.
listlab_gtest(sorting_front_end_test SOURCES sorting_front_end_test.cpp LIBS intlist
              LINK_OPTIONS -Wl,--wrap=_Z16bubble_sort_listP11IntListDataPFbiiE
                           -Wl,--wrap=_Z19insertion_sort_listP11IntListDataPFbiiE
              PROGRAMS ${SEARCH_SUITES_PROGRAMS} FRONT_END_SEED_PATH listlab_front_end_seed)

# The known criteria's inlined search reads the elements that any criterion's search reads.
listlab_gtest(search_probe_test SOURCES search_probe_test.cpp LIBS intlist
              LINK_OPTIONS -Wl,--wrap=_Z11list_get_atP11IntListDataj)
