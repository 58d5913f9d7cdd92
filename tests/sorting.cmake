# The sorting criteria, the searches and the sorting front end, with the reports of their suites.

# Each of the four suites alone in a process of its own: search_suites <suite> [refuse].
listlab_scenario(search_suites SOURCES scenarios/search_suites.cpp LIBS listlab_suites)

# The same suites against wrong criteria, searches and front end, to read their failure paths.
listlab_scenario(search_suites_faulty SOURCES scenarios/search_suites.cpp
    LIBS listlab_suites listlab_seam_faulty_stand_ins listlab_seam_known_criteria_seam)

# The generator's seeding, seen from a fresh process.
listlab_scenario(front_end_seed SOURCES scenarios/front_end_seed.cpp LIBS intlist)

set(SEARCH_SUITES_PROGRAMS
    SEARCH_SUITES_PATH listlab_search_suites
    SEARCH_SUITES_FAULTY_PATH listlab_search_suites_faulty)

listlab_gtest(criteria_test SOURCES criteria_test.cpp LIBS intlist
              PROGRAMS ${SEARCH_SUITES_PROGRAMS})

# Every list_get_at call of the searches is recorded.
listlab_gtest(search_test SOURCES search_test.cpp LIBS intlist listlab_seam_list_reads
              PROGRAMS ${SEARCH_SUITES_PROGRAMS})

# Every call of the two sorts that the front end reaches is recorded.
listlab_gtest(sorting_front_end_test SOURCES sorting_front_end_test.cpp
              LIBS intlist listlab_seam_front_end_sorts_seam
              PROGRAMS ${SEARCH_SUITES_PROGRAMS} FRONT_END_SEED_PATH listlab_front_end_seed)

# The known criteria's inlined search reads the elements that any criterion's search reads.
listlab_gtest(search_probe_test SOURCES search_probe_test.cpp LIBS intlist listlab_seam_list_reads)
