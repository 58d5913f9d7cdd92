// allocator.h - counting heap wrapper with a table of live blocks and switchable refusal.
//
// In a program that also links VetKit, vetkit_main's refusal sweep watches every call made while
// a test runs and may refuse one as the heap running out would; the two meet through weak
// references only, so neither needs the other's header or library.
#pragma once

#include <cstddef>

// Counts the call (a count stops at INT_MAX); returns null while refusing, when the heap fails
// or when all 1024 slots of the block table are taken. A granted block is recorded in the lowest
// empty slot.
void* alloc_mem(std::size_t size);

// Counts the call (up to INT_MAX), forgets the block if it is tracked and hands it to the heap
// in every case; prints a failure line for null and for an untracked pointer.
void free_mem(void* p_mem);

// Clears both call counters and ends a refusal; live blocks stay tracked.
void mem_reset_calls();

// As mem_reset_calls, and forgets every tracked block (without releasing it).
void mem_reset_stat();

// Switches refusal of every allocation on or off.
void mem_block_allocs(bool block);

// True when `p` is tracked as a live block; never for null.
bool mem_is_allocated(void* p);

// alloc_mem calls since the last reset, refused ones included.
int mem_get_alloc_call_cnt();

// free_mem calls since the last reset, those with null or an untracked pointer included.
int mem_get_free_call_cnt();

// Blocks tracked as live now (granted and not yet freed since the last full reset).
int mem_get_allocated_block_cnt();
