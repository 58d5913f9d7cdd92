// list.h - array-backed list of int values that grows in steps of 64 slots through the tracker.
//
// Every operation accepts the invalid (null) list and any index: what the arguments do not allow
// changes nothing and yields a neutral result (0, false; true for list_is_empty). Indices are
// compared with the size as unsigned numbers, so a negative index is always out of range.
#pragma once

#include "list_types.h"

// A new empty list without a buffer; null when the tracker refuses the record.
IntList list_obtain();

// Releases buffer and record and nulls the handle; nothing for a null address or handle.
void list_release(IntList* p_list);

// True for any handle but null; nothing else is checked.
bool list_is_valid(IntList list);

// True when the list holds no value; true for the invalid list.
bool list_is_empty(IntList list);

// The number of stored values; 0 for the invalid list.
int list_get_size(IntList list);

// True when a stored value equals `value`; false for the invalid list.
bool list_contains(IntList list, int value);

// The value at `index`; 0 when the index is out of range.
int list_get_at(IntList list, unsigned int index);

// Appends `value`; when the buffer cannot grow the value is dropped and the list stays as it was.
void list_insert(IntList list, int value);

// Inserts `value` before slot `index`; an index at or past the end appends. When the buffer
// cannot grow the value is dropped and the list stays as it was.
void list_insert_at(IntList list, unsigned int index, int value);

// Removes the first occurrence of `value`.
void list_remove(IntList list, int value);

// Removes every occurrence of `value`, keeping the order of the rest.
void list_remove_all(IntList list, int value);

// Removes and returns the value at `index`; 0 and no change when out of range.
int list_remove_at(IntList list, unsigned int index);

// Moves all values of `list_to_append` to the end of `list`. All or nothing: when `list` cannot
// grow enough, no value moves. Appending a list to itself changes nothing.
void list_append(IntList list, IntList list_to_append);

// Exchanges two values; nothing when either index is out of range.
void list_swap(IntList list, unsigned int fst_idx, unsigned int snd_idx);

// Appends the values before `split_idx` (clamped to the size) to `left`, the rest to `right`, and
// leaves in `list` what was not moved elsewhere (nothing, unless `list` is `left` or `right`).
// All or nothing: when a target cannot grow enough, no value moves.
void list_split(IntList list, IntList left, IntList right, unsigned int split_idx);

// Moves the head value of `list` to the end of `target_list` (to its own end for one list);
// nothing moves when the target cannot grow.
void list_transfer_head(IntList list, IntList target_list);

// Empties the list; its buffer stays for later values.
void list_clear(IntList list);
