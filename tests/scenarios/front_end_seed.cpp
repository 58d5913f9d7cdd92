// front_end_seed.cpp - when init_list_random seeds the generator, seen from a fresh process.
//
// The seeded-once flag cannot be reset, so this program alone sees the generator before the first
// seed. Before each step it seeds the generator itself with a value no clock shows (777, 4242),
// so the draws that follow the step tell whether the library seeded in it. It prints two lines:
//   first: the first call with a valid list seeds from the wall clock, also when it draws no
//     value; since a seeded library never seeds again, this also shows that the call with an
//     invalid list before it did not count;
//   later: a later call continues the sequence without seeding again.
#include "list.h"
#include "sorting.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr unsigned int FOREIGN_SEED = 777;
constexpr unsigned int LATER_SEED = 4242;
constexpr int RANDOM_VALUE_MODULUS = 1048577;
constexpr int DRAWS = 6;

using Draws = std::array<int, DRAWS>;

// The next raw draws of the generator as it stands.
Draws draw_raw() {
    Draws draws{};
    for (int& draw : draws) {
        draw = std::rand();
    }
    return draws;
}

Draws raw_draws_after_seed(unsigned int seed) {
    std::srand(seed);
    return draw_raw();
}

bool list_holds_draws(IntList list, const Draws& draws) {
    if (list_get_size(list) != DRAWS) {
        return false;
    }
    for (int i = 0; i < DRAWS; ++i) {
        if (list_get_at(list, static_cast<unsigned int>(i)) != draws[i] % RANDOM_VALUE_MODULUS) {
            return false;
        }
    }
    return true;
}

} // namespace

int main() {
    IntList list = list_obtain();

    std::srand(FOREIGN_SEED);
    init_list_random(nullptr, 5);

    const std::time_t before = std::time(nullptr);
    init_list_random(list, 0);
    const std::time_t after = std::time(nullptr);
    const Draws continued = draw_raw();
    const bool from_clock = continued == raw_draws_after_seed(static_cast<unsigned int>(before)) ||
                            continued == raw_draws_after_seed(static_cast<unsigned int>(after));
    std::printf("first: size=%d seeded_from_clock=%d\n", list_get_size(list), from_clock ? 1 : 0);

    std::srand(LATER_SEED);
    init_list_random(list, DRAWS);
    const bool continues = list_holds_draws(list, raw_draws_after_seed(LATER_SEED));
    std::printf("later: size=%d continues_sequence=%d\n", list_get_size(list), continues ? 1 : 0);

    list_release(&list);
    return 0;
}
