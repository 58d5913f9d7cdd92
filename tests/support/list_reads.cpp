// list_reads.cpp - the wrapped list_get_at behind list_reads.h.
#include "list_reads.h"

#include "list_types.h"

namespace {

std::vector<unsigned int> reads;
bool recording = true;

} // namespace

// int list_get_at(IntList list, unsigned int index)
extern "C" int __real__Z11list_get_atP11IntListDataj(IntList list, unsigned int index);
extern "C" int __wrap__Z11list_get_atP11IntListDataj(IntList list, unsigned int index) {
    if (recording) {
        reads.push_back(index);
    }
    return __real__Z11list_get_atP11IntListDataj(list, index);
}

void reset_list_reads() {
    reads.clear();
}

void record_list_reads(bool on) {
    recording = on;
}

std::vector<unsigned int> list_reads() {
    return reads;
}
