// known_criteria_seam.h - is_in_asc_order and is_in_desc_order wrapped at link time, for the
// programs that link the seam listlab_seam_known_criteria_seam: every call that reaches them
// through their pointers goes to a stand-in when one is set, while the library still recognises
// the two by those pointers.
#pragma once

#include "sorting_criteria.h"

// The stand-ins of the two criteria; null (as at the start) passes every call to the criterion
// itself.
void set_known_criteria_stand_ins(criterion_fn* asc, criterion_fn* desc);

// The criteria themselves, past their stand-ins.
bool real_is_in_asc_order(int fst, int snd);
bool real_is_in_desc_order(int fst, int snd);
