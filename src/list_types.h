// list_types.h - the opaque handle of an integer list; null is the invalid list.
#pragma once

struct IntListData;
using IntList = IntListData*;
