// leaderboard_tests.h - the leaderboard's VetKit suite, registered by the example test programs.
#pragma once

// Registers every test of the suite, in report order.
void register_leaderboard_tests();
