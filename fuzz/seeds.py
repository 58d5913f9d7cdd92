#!/usr/bin/env python3
"""seeds.py - writes the seed corpus: each seed one scripted scenario of a harness.

The harnesses read their inputs through FuzzedDataProvider, which takes integers from the end of
the input, most significant byte first, as many bytes as the range needs (none for a range of
one value). A scenario lists the integers in the order the harness asks for them; the file is
those bytes in reverse. Run from the project root: python3 fuzz/seeds.py
"""

import pathlib

INT_MIN = -(2**31)
INT_MAX = 2**31 - 1
UINT_MAX = 2**32 - 1


class Script:
    def __init__(self):
        self.taken = []

    def take(self, value, lo, hi):
        assert lo <= value <= hi, (value, lo, hi)
        span = hi - lo
        count = 0
        while count < 8 and span >> (8 * count) > 0:
            count += 1
        result = value - lo
        self.taken += [(result >> (8 * (count - 1 - i))) & 0xFF for i in range(count)]
        return self

    def int32(self, value):
        return self.take(value, INT_MIN, INT_MAX)

    def uint32(self, value):
        return self.take(value, 0, UINT_MAX)

    def data(self):
        return bytes(reversed(self.taken))


# list_fuzzer: the operation numbers of its run_operation.
OBTAIN, RELEASE, INSERT, INSERT_AT, INSERT_MANY, REMOVE, REMOVE_ALL, REMOVE_AT = range(8)
APPEND, SWAP, SPLIT, TRANSFER_HEAD, CLEAR, GET_AT, CONTAINS = range(8, 15)
BLOCK_ALLOCS, RESET_CALLS, RESET_STAT, RELEASE_NULL, FILL_TABLE, FREE_FILLERS, PROBE = range(15, 22)


class ListScript(Script):
    def __init__(self, fill_free_slots=None):
        super().__init__()
        if fill_free_slots is None:
            self.take(1, 0, 7)
        else:
            self.take(0, 0, 7).take(fill_free_slots, 0, 4)

    def op(self, op, slot, refuse=False):
        self.take(op, 0, 21).take(slot, 0, 2)
        if op < BLOCK_ALLOCS:
            self.take(0 if refuse else 1, 0, 3)
        return self

    def small_value(self, value):
        return self.take(2, 0, 3).take(value, -4, 4)

    def index_in_range(self, index, size):
        self.take(0, 0, 5)
        return self.take(index, 0, size - 1) if size > 1 else self

    def index_at_size(self):
        return self.take(1, 0, 5)

    def index_wrapped(self, minus):
        return self.take(3, 0, 5).take(minus, 1, 3)

    def insert_many(self, slot, count, first, refuse=False):
        return self.op(INSERT_MANY, slot, refuse).take(count, 1, 150).int32(first)


def list_seeds():
    seeds = {}

    s = ListScript().insert_many(0, 10, 100)
    s.op(FILL_TABLE, 0).take(1, 0, 4)
    s.op(SPLIT, 0).take(1, 0, 2).take(2, 0, 2).index_in_range(5, 10)
    seeds["split_grows_left_first"] = s

    s = ListScript().insert_many(0, 6, 1)
    s.op(APPEND, 0).take(0, 0, 2)
    s.op(SPLIT, 0).take(0, 0, 2).take(0, 0, 2).index_in_range(2, 6)
    s.op(SPLIT, 0).take(0, 0, 2).take(1, 0, 2).index_in_range(2, 6)
    s.op(SPLIT, 0).take(2, 0, 2).take(0, 0, 2).index_in_range(1, 2)
    s.op(TRANSFER_HEAD, 0).take(0, 0, 2)
    s.op(SPLIT, 0).take(1, 0, 2).take(1, 0, 2).index_at_size()
    seeds["aliasing"] = s

    s = ListScript().insert_many(1, 64, 0)
    s.op(BLOCK_ALLOCS, 0).take(1, 0, 1)
    s.op(INSERT, 1).small_value(3)
    s.op(TRANSFER_HEAD, 1).take(2, 0, 2)
    s.op(APPEND, 2).take(1, 0, 2)
    s.op(BLOCK_ALLOCS, 0).take(0, 0, 1)
    s.insert_many(2, 70, -5, refuse=True)
    s.insert_many(2, 70, -5)
    s.op(PROBE, 2)
    seeds["refused_growth"] = s

    s = ListScript().insert_many(0, 5, 7)
    s.op(INSERT_AT, 0).index_wrapped(1).small_value(-1)
    s.op(REMOVE_AT, 0).index_wrapped(1)
    s.op(GET_AT, 0).take(4, 0, 5).take(2, 0, 2)
    s.op(SWAP, 0).index_in_range(0, 6).index_wrapped(2)
    s.op(INSERT_AT, 0).index_in_range(0, 6).small_value(4)
    s.op(REMOVE_ALL, 0).small_value(4)
    seeds["wrapped_indices"] = s

    s = ListScript().insert_many(0, 3, 1)
    s.op(RELEASE, 1)
    s.op(APPEND, 0).take(1, 0, 2)
    s.op(APPEND, 1).take(0, 0, 2)
    s.op(SPLIT, 0).take(1, 0, 2).take(2, 0, 2).index_in_range(1, 3)
    s.op(TRANSFER_HEAD, 1).take(0, 0, 2)
    s.op(RELEASE_NULL, 0)
    s.op(RELEASE, 1)
    s.op(CONTAINS, 1).small_value(1)
    seeds["null_handles"] = s

    s = ListScript().insert_many(0, 65, 1)
    s.op(RESET_STAT, 0)
    s.insert_many(0, 64, 1)
    s.op(FILL_TABLE, 0).take(0, 0, 4)
    s.op(OBTAIN, 1)
    s.op(RESET_CALLS, 0)
    s.op(FREE_FILLERS, 0)
    s.op(RELEASE, 0)
    seeds["tracker_resets"] = s

    s = ListScript(fill_free_slots=2).insert_many(0, 100, 1)
    s.op(SPLIT, 0).take(0, 0, 2).take(1, 0, 2).index_in_range(10, 100)
    s.op(REMOVE, 0).take(0, 0, 3).take(3, 0, 99)
    seeds["table_nearly_full"] = s
    return seeds


# sort_search_fuzzer: criteria, refusals and shapes of its input.
ASC, DESC, COUNTED_ASC, COUNTED_DESC, KEY_ASC, KEY_DESC, ERRATIC = range(7)
NO_REFUSAL, REFUSE_ALL, TABLE_NEARLY_FULL = 0, 2, 3
ANY, SMALL, RISING, FALLING = range(4)
MAX_VALUES = 300
MAX_SEARCHES = 24


class SortScript(Script):
    """Header (with the number of copies for the array sorts), searches, then values: each search is (needle, length), where a needle is
    ("at", position, offset), ("extreme", index) or ("int", value), and a length is None for the
    size, ("upto", n), ("past", n), ("minus", n), ("extreme", index) or ("int", value)."""

    def __init__(self, criterion, refusal, free_slots, prefix, copies, searches, values, shape):
        super().__init__()
        self.take(criterion, 0, ERRATIC).take(refusal, 0, 3).take(free_slots, 0, 24).uint32(0x2545F491)
        self.take(prefix, -2, MAX_VALUES).take(copies, 1, 16).take(len(searches), 0, MAX_SEARCHES)
        for needle, length in searches:
            self.needle(needle).length(length)
        self.take(len(values), 0, MAX_VALUES).take(shape, 0, 3).take(0, -1000, 1000)
        previous = 0
        for value in values:
            if shape == ANY:
                self.int32(value)
            elif shape == SMALL:
                self.take(value, -20, 20)
            else:
                self.take(abs(value - previous), 0, 9)
                previous = value

    def needle(self, needle):
        kind = needle[0]
        if kind == "at":
            return self.take(0, 0, 4).take(needle[1], 0, 0xFFFF).take(needle[2], -1, 1)
        if kind == "extreme":
            return self.take(2, 0, 4).take(needle[1], 0, 3)
        return self.take(3, 0, 4).int32(needle[1])

    def length(self, length):
        if length is None:
            return self.take(0, 0, 5)
        kind, value = length
        if kind == "upto":
            return self.take(1, 0, 5).take(value, 0, 0xFFFF)
        if kind == "past":
            return self.take(2, 0, 5).take(value, 1, 3)
        if kind == "minus":
            return self.take(3, 0, 5).take(value, 1, 3)
        if kind == "extreme":
            return self.take(4, 0, 5).take(value, 0, 2)
        return self.take(5, 0, 5).int32(value)


def sort_seeds():
    seeds = {}
    small = [((i * 7) % 9) - 4 for i in range(40)]
    searches = [(("at", 3, 0), None), (("at", 5, 1), ("upto", 17)), (("extreme", 0), ("past", 2))]
    seeds["ascending_repeats"] = SortScript(ASC, NO_REFUSAL, 0, 20, 1, searches, small, SMALL)

    spread = [(i * 2654435761) % 2**32 - 2**31 for i in range(100)]
    searches = [(("at", 10, -1), ("minus", 2)), (("at", 99, 0), ("int", INT_MAX)),
                (("int", 12345), None)]
    seeds["key_order_table_nearly_full"] = SortScript(
        KEY_ASC, TABLE_NEARLY_FULL, 3, 64, 12, searches, spread, ANY)

    searches = [(("at", 0, 0), ("extreme", 0)), (("extreme", 1), None), (("at", 30, 0), None)]
    seeds["key_descending_refused"] = SortScript(
        KEY_DESC, REFUSE_ALL, 0, 70, 5, searches, [v % 41 - 20 for v in range(70)], SMALL)

    searches = [(("at", 1, 0), None)]
    seeds["erratic_criterion"] = SortScript(
        ERRATIC, NO_REFUSAL, 0, 65, 2, searches, [(i * 31) % 17 for i in range(65)], SMALL)

    rising = [i // 2 for i in range(130)]
    searches = [(("at", 64, 1), None), (("at", 0, -1), ("upto", 100)),
                (("extreme", 3), ("extreme", 1))]
    seeds["descending_of_rising_run"] = SortScript(
        DESC, TABLE_NEARLY_FULL, 0, -2, 16, searches, rising, RISING)

    searches = [(("at", 0, 0), ("minus", 1)), (("at", 0, 1), None), (("int", 4), ("upto", 0))]
    seeds["one_value"] = SortScript(ASC, NO_REFUSAL, 0, 1, 3, searches, [5], SMALL)

    falling = [-(i // 3) for i in range(90)]
    searches = [(("at", 45, 0), None), (("at", 89, -1), ("upto", 60)), (("extreme", 2), None)]
    seeds["counted_descending_of_falling_run"] = SortScript(
        COUNTED_DESC, NO_REFUSAL, 0, 50, 4, searches, falling, FALLING)

    searches = [(("at", 7, 0), None), (("at", 7, 1), ("upto", 33))]
    seeds["counted_ascending_refused"] = SortScript(
        COUNTED_ASC, REFUSE_ALL, 0, 200, 8, searches, [(i * 37) % 23 - 11 for i in range(200)], SMALL)
    return seeds


class Raw:
    """A seed given as its bytes, for the format harness, whose inputs need no script."""

    def __init__(self, data):
        self.raw = data

    def data(self):
        return self.raw


def format_seeds():
    # The ints come from the end, the pieces of the format from the front.
    ints = bytes(range(32))
    return {
        "plain_text": Raw(b"\x00Expected valid list" + ints),
        "int_conversions": Raw(b"\x01\x00\x01\x02\x01\x03 of \x01\x05" + ints),
        "long_run_cut": Raw(b"\x00" + b"p" * 300 + b"\x01\xff\xff" + b"\x01\x00" + ints),
        "other_conversions": Raw(b"\x01\x03\x01\x04\x01\x05\x01\x06\x01\x07" + ints),
    }


# junit_fuzzer: the first byte's bit 0 asks for the mark filter, its other bits give the size
# of the pieces (their value + 1); the rest is the report, with marks by the harness's token.
JUNIT_TOKEN = b"vetkit-mark-fuzz000000000000"
BANNER = b"\nVetKit v. 1.3.0: Running tests\n"
OK = b"\x1b[32m OK\x1b[m\n"
FAIL = b"\x1b[31m ... FAIL\x1b[m\n"


def mark(kind, number):
    return JUNIT_TOKEN + b" " + kind + b" " + str(number).encode() + b"\n"


def junit_seeds():
    failing = (b"Running test a ...\n\tFailure (file: f.cpp, line 3): a: m" + FAIL +
               b"Running test b ...\tFailure: Freeing 0 (NULL)\n" + OK)
    marked = (mark(b"run-start", 1) + BANNER + mark(b"test-start", 1) + b"Running test n ... x ..." +
              mark(b"name-end", 1) + b" ... out" + OK + mark(b"test-end", 1) + OK +
              mark(b"run-end", 1) + b"\nTotal tests run: 1\n\x1b[32mAll tests run successfully\x1b[m\n")
    return {
        "whole_failing_report": Raw(b"\x00" + BANNER + failing +
                                    b"\nTotal tests run: 2\n\x1b[31mTests failed: 1\x1b[m\n"),
        "cut_short": Raw(b"\x00" + BANNER + b"Running test a ...\n\tFailure: a: stopped by signal"),
        "marked_in_small_pieces": Raw(b"\x0b" + marked),
        "marked_cut_inside_a_test": Raw(b"\xff" + marked[: len(marked) // 2]),
        "marked_cut_after_a_test_start": Raw(b"\x01" + mark(b"run-start", 1) + BANNER +
                                             mark(b"test-start", 1)),
    }


def main():
    root = pathlib.Path(__file__).resolve().parent / "corpus"
    for harness, seeds in (("list_fuzzer", list_seeds()), ("sort_search_fuzzer", sort_seeds()),
                           ("format_fuzzer", format_seeds()), ("junit_fuzzer", junit_seeds())):
        folder = root / harness
        folder.mkdir(parents=True, exist_ok=True)
        for name, script in seeds.items():
            (folder / name).write_bytes(script.data())


if __name__ == "__main__":
    main()
