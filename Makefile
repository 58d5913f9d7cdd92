# Front door of the build: `make run` runs the program, `make test` runs every test. Each tree is
# described once, in CMakePresets.json (build/<preset>); a target here runs the steps of the
# workflow preset of its name, `cmake --workflow --preset <name>`, and then its own tool.
# The job count of every build, test run and lint here and of the builds that the packaging tests
# nest inside `make test` (as LISTLAB_JOBS): JOBS when given, else the presets' own count, the
# hidden "jobs" build preset of CMakePresets.json, which every test preset runs too (read as JSON
# by cmake/preset_jobs.cmake, which says what is wrong when it cannot).
PRESET_JOBS := $(shell cmake -P cmake/preset_jobs.cmake)
ifeq ($(PRESET_JOBS),)
$(error CMakePresets.json: no job count of the presets, as the message above says)
endif
JOBS ?= $(PRESET_JOBS)
export LISTLAB_JOBS := $(JOBS)
JOBS_FLAG = -j $(JOBS)

# $(call configure_build,<preset>): the configure and build steps of a workflow preset.
configure_build = cmake --preset $(1) && cmake --build --preset $(1) $(JOBS_FLAG)

.PHONY: run test bench fuzz memcheck lint format format-check clean

run:
	$(call configure_build,release)
	./build/release/src/test_driver

test:
	$(call configure_build,sanitize)
	ctest --preset sanitize $(JOBS_FLAG)

# Benchmarks in an optimised tree with link-time optimisation; writes docs/benchmarks.md and its
# plots. Never part of `make test`. Needs Google Benchmark (Debian package libbenchmark-dev) and
# gnuplot (gnuplot-nox) for the plots; without either it stops before it changes anything.
bench:
	@[ -f /usr/include/benchmark/benchmark.h ] || [ -f /usr/local/include/benchmark/benchmark.h ] || \
		{ echo "make bench needs Google Benchmark: apt-get install libbenchmark-dev" >&2; exit 1; }
	@command -v gnuplot >/dev/null 2>&1 || \
		{ echo "make bench needs gnuplot for its plots: apt-get install gnuplot-nox" >&2; exit 1; }
	$(call configure_build,bench)
	scripts/bench_run.sh build/bench

# Each libFuzzer harness (clang, ASan, UBSan) for FUZZ_SECONDS, from the checked-in seeds, adding
# what it finds to a work corpus in the build tree; any crash or difference fails. A harness is
# fuzz/<name>_fuzzer.cpp, with its seeds in fuzz/corpus/<name>_fuzzer.
FUZZ_SECONDS ?= 60
FUZZ_HARNESSES = $(patsubst fuzz/%.cpp,%,$(wildcard fuzz/*_fuzzer.cpp))
fuzz:
	$(call configure_build,fuzz)
	@for h in $(FUZZ_HARNESSES); do \
		mkdir -p build/fuzz/corpus-work/$$h && \
		./build/fuzz/fuzz/$$h -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_funcs=0 \
			-print_final_stats=1 -artifact_prefix=build/fuzz/$$h- \
			build/fuzz/corpus-work/$$h fuzz/corpus/$$h || exit 1; \
	done

# The whole report under valgrind's memcheck, judged by memcheck's exit code alone: its slowdown
# breaks the stopwatch's tolerances, so the report itself goes to a file and is not judged here.
MEMCHECK_FLAGS = --tool=memcheck --error-exitcode=1 --leak-check=full --track-origins=yes \
	--show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
	--suppressions=tests/valgrind.supp
memcheck:
	$(call configure_build,memcheck)
	valgrind $(MEMCHECK_FLAGS) ./build/memcheck/src/test_driver >build/memcheck/report.txt

# clang-tidy (checks in .clang-tidy) and cppcheck over src/ and junit/, both from the exported
# compile commands of the lint tree; both run to the end, so one run lists every finding, and any
# finding fails. clang-tidy runs JOBS at once.
CPPCHECK_FLAGS = --enable=warning,style,performance,portability --error-exitcode=1 --inline-suppr \
	--suppressions-list=tools/cppcheck.supp --std=c++20 --quiet \
	--template='{file}:{line}: {severity}: {message} [{id}]'
lint: format-check
	cmake --preset lint
	@status=0; \
	ls src/*.cpp junit/*.cpp | xargs -P $(JOBS) -n 2 clang-tidy -p build/lint --quiet \
		>build/lint/clang-tidy.txt 2>&1 || status=1; \
	grep -v 'warnings\? generated\.$$' build/lint/clang-tidy.txt; \
	cppcheck --project=build/lint/compile_commands.json $(CPPCHECK_FLAGS) || status=1; \
	exit $$status

# Every C++ file of the project's own folders.
FORMAT_DIRS = src tests tests/support tests/scenarios tests/authoring tests/consumer tests/guest bench \
	fuzz junit examples
FORMAT_FILES = $(wildcard $(foreach dir,$(FORMAT_DIRS),$(dir)/*.h $(dir)/*.cpp))
format:
	clang-format -i $(FORMAT_FILES)

# Fails on any file that clang-format would change; part of `make lint`.
format-check:
	@clang-format --dry-run -Werror $(FORMAT_FILES)

clean:
	rm -rf build
