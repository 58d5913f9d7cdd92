// list_reads.h - every list_get_at call recorded, for the programs that link the seam
// listlab_seam_list_reads, so that a test sees the elements a search reads in the order it reads
// them.
#pragma once

#include <vector>

// Starts a new record of the indices passed to list_get_at; recording is on from the start.
void reset_list_reads();

// Turns recording on or off; calls made while it is off are not recorded.
void record_list_reads(bool on);

// The indices passed to list_get_at while recording since the last reset, in order.
std::vector<unsigned int> list_reads();
