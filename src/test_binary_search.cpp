// test_binary_search.cpp - binary search in lists of multiples of ten, plain and limited.
#include "test_binary_search.h"

void test_binary_search_list__shall_find_first_item(TestCase*) {}
void test_binary_search_list__shall_find_middle_item(TestCase*) {}
void test_binary_search_list__shall_find_last_item(TestCase*) {}
void test_binary_search_list__shall_find_first_item_in_ambiguous_values(TestCase*) {}
void test_binary_search_list__shall_find_middle_item_in_ambiguous_values(TestCase*) {}
void test_binary_search_list__shall_find_last_item_in_ambiguous_values(TestCase*) {}
void test_binary_search_list__shall_find_slot_at_beginning(TestCase*) {}
void test_binary_search_list__shall_find_slot_in_the_middle(TestCase*) {}
void test_binary_search_list__shall_find_slot_at_the_end(TestCase*) {}
void test_binary_search_list__shall_find_slot_at_beginning_in_ambiguous_values(TestCase*) {}
void test_binary_search_list__shall_find_slot_in_the_middle_in_ambiguous_values(TestCase*) {}
void test_binary_search_list__shall_find_slot_at_the_end_in_ambiguous_values(TestCase*) {}
void test_binary_search_list_limited__shall_find_first_item(TestCase*) {}
void test_binary_search_list_limited__shall_find_middle_item(TestCase*) {}
void test_binary_search_list_limited__shall_find_last_item(TestCase*) {}
void test_binary_search_list_limited__shall_find_first_item_in_ambiguous_values(TestCase*) {}
void test_binary_search_list_limited__shall_find_middle_item_in_ambiguous_values(TestCase*) {}
void test_binary_search_list_limited__shall_find_last_item_in_ambiguous_values(TestCase*) {}
void test_binary_search_list_limited__shall_find_slot_at_beginning(TestCase*) {}
void test_binary_search_list_limited__shall_find_slot_in_the_middle(TestCase*) {}
void test_binary_search_list_limited__shall_find_slot_at_the_end(TestCase*) {}
void test_binary_search_list_limited__shall_find_slot_at_beginning_in_ambiguous_values(TestCase*) {}
void test_binary_search_list_limited__shall_find_slot_in_the_middle_in_ambiguous_values(TestCase*) {
}
void test_binary_search_list_limited__shall_find_slot_at_the_end_in_ambiguous_values(TestCase*) {}
