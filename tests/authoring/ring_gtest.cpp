// ring_gtest.cpp - the ring's tests in GoogleTest; those named fails_ or crashes fail on purpose.
#include "ring.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The names and order of these tests must match kRingTests in authoring_test.cpp, which also
// compares the byte sizes of the two suites' sources and looks for both in the README.
TEST(Ring, counts_its_values) {
    Ring ring(4);
    EXPECT_EQ(ring.size(), 0u);
    ring.push(1);
    ring.push(2);
    ring.push(3);
    EXPECT_EQ(3u, ring.size());
}

TEST(Ring, drops_the_oldest_when_full) {
    Ring ring(3);
    // Pushes 4 and 5 overwrite 1 and 2 and move first_ to 2, so at(0) reads slots_[2], which is 3.
    for (int i = 1; i <= 5; ++i) {
        ring.push(i);
    }
    ASSERT_EQ(ring.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ring.at(i), i + 3) << "at " << i;
    }
}

TEST(Ring, pops_the_oldest_first) {
    Ring ring(2);
    ring.push(7);
    ring.push(8);
    EXPECT_EQ(7, ring.pop());
    EXPECT_EQ(8, ring.pop());
    EXPECT_TRUE(ring.size() == 0);
}

TEST(Ring, means_its_values) {
    Ring ring(4);
    ring.push(2);
    ring.push(3);
    EXPECT_NEAR(2.5, ring.mean(), 1e-12);
}

TEST(Ring, refuses_what_it_cannot_do) {
    Ring ring(1);
    EXPECT_THROW(ring.pop(), std::out_of_range);
    EXPECT_THROW(Ring(0), std::invalid_argument);
}

TEST(Ring, fails_each_kind_of_check) {
    Ring ring(4);
    ring.push(1);
    ring.push(2);
    EXPECT_EQ(ring.size(), 3u);
    EXPECT_EQ(3u, ring.size()) << "after " << 2 << " pushes";
    EXPECT_TRUE(ring.size() > 2);
    EXPECT_NEAR(2.0, ring.mean(), 1e-9);
}

TEST(Ring, fails_a_require_and_stops) {
    Ring ring(2);
    // The ring is empty, so this returns from the test before the pop, which would throw.
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring.pop(), 7);
}

TEST(Ring, fails_by_the_wrong_exception) {
    Ring ring(2);
    // std::out_of_range is not derived from std::length_error, so the throw does not match.
    EXPECT_THROW(ring.at(5), std::length_error);
}

TEST(Ring, fails_by_an_escaped_exception) {
    Ring ring(2);
    ring.pop();
}

TEST(Ring, crashes_on_a_null_ring) {
    // volatile makes the pointer be read at run time, so the compiler cannot build on its being
    // null.
    Ring* volatile none = nullptr;
    none->push(1);
}

TEST(Ring, prints_its_mean) {
    Ring ring(2);
    ring.push(4);
    std::printf("mean %g\n", ring.mean());
}

TEST(Ring, keeps_a_forked_child_apart) {
    Ring ring(4);
    ring.push(1);
    const pid_t child = fork();
    if (child == 0) {
        ring.push(2);
        // The child hands its count back as its exit status, and _exit keeps it from running on
        // into the rest of the suite.
        _exit(static_cast<int>(ring.size()));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(ring.size(), 1u);
}

TEST(Ring, hands_values_to_a_thread) {
    // There is a slot for every push, so nothing is dropped however late the consumer starts; a
    // dropped value would leave it waiting for good.
    Ring ring(100);
    std::thread consumer([&ring] {
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(ring.pop_wait(), i);
        }
    });
    for (int i = 0; i < 100; ++i) {
        ring.push(i);
    }
    consumer.join();
}

TEST(Ring, hangs_when_nothing_comes) {
    if (std::getenv("RING_HANG") == nullptr) {
        GTEST_SKIP() << "set RING_HANG to run it";
    }
    // Nothing pushes to this ring, so the wait lasts until the process is killed.
    Ring ring(1);
    ring.pop_wait();
}
