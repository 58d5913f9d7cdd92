// malloc_refusal.h - refuses the next malloc call, for the test programs that link the seam
// listlab_seam_malloc_refusal (the array merge sort's scratch buffer is the one malloc call that
// the library makes itself).
#pragma once

// Arms or disarms the refusal: once armed, the next malloc call returns null and disarms it.
void refuse_next_malloc(bool refuse);

// True while the refusal is armed and no malloc call has taken it yet.
bool malloc_refusal_pending();
