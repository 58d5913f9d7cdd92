// ring_vetkit.cpp - the ring's tests in VetKit; those named fails_ or crashes fail on purpose.
#include "ring.h"

#include <listlab/vetkit.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// authoring_test.cpp compares the --list output with kRingTests, so a test added, renamed or moved
// here needs the same change there and in the GoogleTest suite.
TEST_CASE(counts_its_values) {
    Ring ring(4);
    CHECK(ring.size() == 0);
    ring.push(1);
    ring.push(2);
    ring.push(3);
    assert_equals(3, ring.size());
}

TEST_CASE(drops_the_oldest_when_full) {
    Ring ring(3);
    for (int i = 1; i <= 5; ++i) {
        ring.push(i);
    }
    REQUIRE(ring.size() == 3);
    for (int i = 0; i < 3; ++i) {
        CHECK(ring.at(i) == i + 3, "at %d", i);
    }
}

TEST_CASE(pops_the_oldest_first) {
    Ring ring(2);
    ring.push(7);
    ring.push(8);
    assert_equals(7, ring.pop());
    assert_equals(8, ring.pop());
    assert_true(ring.size() == 0);
}

TEST_CASE(means_its_values) {
    Ring ring(4);
    ring.push(2);
    ring.push(3);
    assert_equals_f(2.5, ring.mean(), 1e-12);
}

TEST_CASE(refuses_what_it_cannot_do) {
    Ring ring(1);
    CHECK_THROWS_AS(ring.pop(), std::out_of_range);
    CHECK_THROWS_AS(Ring(0), std::invalid_argument);
}

TEST_CASE(fails_each_kind_of_check) {
    Ring ring(4);
    ring.push(1);
    ring.push(2);
    // The expected report quotes this expression as written, with its values: "CHECK(ring.size()
    // == 3): 2 == 3". Rewording a check here changes that text.
    CHECK(ring.size() == 3);
    assert_equals(3, ring.size(), "after %d pushes", 2);
    assert_true(ring.size() > 2);
    // The mean of 1 and 2 is 1.5, which is 0.5 away from 2 and far outside the tolerance.
    assert_equals_f(2.0, ring.mean(), 1e-9);
}

TEST_CASE(fails_a_require_and_stops) {
    Ring ring(2);
    // Stopping here leaves one failure in the report, "0 == 1"; going on to the pop would add an
    // escaped exception.
    REQUIRE(ring.size() == 1);
    CHECK(ring.pop() == 7);
}

TEST_CASE(fails_by_the_wrong_exception) {
    Ring ring(2);
    CHECK_THROWS_AS(ring.at(5), std::length_error);
}

TEST_CASE(fails_by_an_escaped_exception) {
    Ring ring(2);
    ring.pop();
}

TEST_CASE(crashes_on_a_null_ring) {
    Ring* volatile none = nullptr;
    // The report is expected to name SIGSEGV for this test and then go on with the tests after it.
    none->push(1);
}

TEST_CASE(prints_its_mean) {
    Ring ring(2);
    ring.push(4);
    // %g prints the mean as "4", and the expected report holds this line between the test's name
    // and its verdict.
    std::printf("mean %g\n", ring.mean());
}

TEST_CASE(keeps_a_forked_child_apart) {
    Ring ring(4);
    ring.push(1);
    const pid_t child = fork();
    if (child == 0) {
        ring.push(2);
        // Returning instead would let the child carry on with the run and write to the same
        // report.
        _exit(static_cast<int>(ring.size()));
    }
    int status = 0;
    REQUIRE(waitpid(child, &status, 0) == child);
    CHECK(WEXITSTATUS(status) == 2);
    CHECK(ring.size() == 1);
}

TEST_CASE(hands_values_to_a_thread) {
    Ring ring(100);
    std::thread consumer([&ring] {
        for (int i = 0; i < 100; ++i) {
            CHECK(ring.pop_wait() == i);
        }
    });
    for (int i = 0; i < 100; ++i) {
        ring.push(i);
    }
    // The join must come before the ring goes out of scope, since the consumer holds a reference
    // to it.
    consumer.join();
}

TEST_CASE(hangs_when_nothing_comes) {
    if (std::getenv("RING_HANG") == nullptr) {
        SKIP("set RING_HANG to run it");
    }
    Ring ring(1);
    ring.pop_wait();
}
