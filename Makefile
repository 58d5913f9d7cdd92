# Front door of the build: `make run` runs the program, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test bench fuzz memcheck lint format format-check clean

run:
	cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DLISTLAB_BUILD_TESTS=OFF
	cmake --build $(BUILD)/release --target test_driver -j $(JOBS)
	./$(BUILD)/release/src/test_driver

test:
	cmake -S . -B $(BUILD)/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLISTLAB_SANITIZE=ON
	cmake --build $(BUILD)/sanitize -j $(JOBS)
	ctest --test-dir $(BUILD)/sanitize --output-on-failure -j $(JOBS)

# Benchmarks in an optimised tree with link-time optimisation; writes docs/benchmarks.md and its
# plots. Never part of `make test`.
bench:
	cmake -S . -B $(BUILD)/bench -DCMAKE_BUILD_TYPE=Release -DLISTLAB_LTO=ON \
		-DLISTLAB_BUILD_BENCH=ON -DLISTLAB_BUILD_TESTS=OFF
	cmake --build $(BUILD)/bench -j $(JOBS)
	scripts/bench_run.sh $(BUILD)/bench

# Each libFuzzer harness (clang, ASan, UBSan) for FUZZ_SECONDS, from the checked-in seeds, adding
# what it finds to a work corpus in the build tree; any crash or difference fails.
FUZZ_SECONDS ?= 60
FUZZ_HARNESSES = list_fuzzer sort_search_fuzzer format_fuzzer
fuzz:
	cmake -S . -B $(BUILD)/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DLISTLAB_BUILD_FUZZ=ON -DLISTLAB_BUILD_TESTS=OFF
	cmake --build $(BUILD)/fuzz --target $(FUZZ_HARNESSES) -j $(JOBS)
	@for h in $(FUZZ_HARNESSES); do \
		mkdir -p $(BUILD)/fuzz/corpus-work/$$h && \
		./$(BUILD)/fuzz/fuzz/$$h -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_funcs=0 \
			-print_final_stats=1 -artifact_prefix=$(BUILD)/fuzz/$$h- \
			$(BUILD)/fuzz/corpus-work/$$h fuzz/corpus/$$h || exit 1; \
	done

# The whole report under valgrind's memcheck, judged by memcheck's exit code alone: its slowdown
# breaks the stopwatch's tolerances, so the report itself goes to a file and is not judged here.
MEMCHECK_FLAGS = --tool=memcheck --error-exitcode=1 --leak-check=full --track-origins=yes \
	--show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
	--suppressions=tests/valgrind.supp
memcheck:
	cmake -S . -B $(BUILD)/memcheck -DCMAKE_BUILD_TYPE=Debug -DLISTLAB_BUILD_TESTS=OFF
	cmake --build $(BUILD)/memcheck --target test_driver -j $(JOBS)
	valgrind $(MEMCHECK_FLAGS) ./$(BUILD)/memcheck/src/test_driver >$(BUILD)/memcheck/report.txt

# clang-tidy (checks in .clang-tidy) and cppcheck over src/ and junit/, both from the exported
# compile commands; both run to the end, so one run lists every finding, and any finding fails.
CPPCHECK_FLAGS = --enable=warning,style,performance,portability --error-exitcode=1 --inline-suppr \
	--suppressions-list=tools/cppcheck.supp --std=c++20 --quiet \
	--template='{file}:{line}: {severity}: {message} [{id}]'
lint: format-check
	cmake -S . -B $(BUILD)/lint -DCMAKE_BUILD_TYPE=Debug -DLISTLAB_BUILD_TESTS=OFF
	@status=0; \
	ls src/*.cpp junit/*.cpp | xargs -P $(JOBS) -n 2 clang-tidy -p $(BUILD)/lint --quiet \
		>$(BUILD)/lint/clang-tidy.txt 2>&1 || status=1; \
	grep -v 'warnings\? generated\.$$' $(BUILD)/lint/clang-tidy.txt; \
	cppcheck --project=$(BUILD)/lint/compile_commands.json $(CPPCHECK_FLAGS) || status=1; \
	exit $$status

FORMAT_FILES = $(wildcard src/*.h src/*.cpp tests/*.cpp tests/support/*.h tests/support/*.cpp \
	tests/scenarios/*.h tests/scenarios/*.cpp tests/consumer/*.cpp bench/*.cpp fuzz/*.cpp \
	junit/*.h junit/*.cpp examples/*.h examples/*.cpp)
format:
	clang-format -i $(FORMAT_FILES)

# Fails on any file that clang-format would change; part of `make lint`.
format-check:
	@clang-format --dry-run -Werror $(FORMAT_FILES)

clean:
	rm -rf $(BUILD)
