# Front door of the build: `make run` runs the program, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test memcheck format clean

run:
	cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DLISTLAB_BUILD_TESTS=OFF
	cmake --build $(BUILD)/release --target test_driver -j $(JOBS)
	./$(BUILD)/release/src/test_driver

test:
	cmake -S . -B $(BUILD)/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLISTLAB_SANITIZE=ON
	cmake --build $(BUILD)/sanitize -j $(JOBS)
	ctest --test-dir $(BUILD)/sanitize --output-on-failure -j $(JOBS)

# The whole report under valgrind's memcheck, judged by memcheck's exit code alone: its slowdown
# breaks the stopwatch's tolerances, so the report itself goes to a file and is not judged here.
MEMCHECK_FLAGS = --tool=memcheck --error-exitcode=1 --leak-check=full --track-origins=yes \
	--show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
	--suppressions=tests/valgrind.supp
memcheck:
	cmake -S . -B $(BUILD)/memcheck -DCMAKE_BUILD_TYPE=Debug -DLISTLAB_BUILD_TESTS=OFF
	cmake --build $(BUILD)/memcheck --target test_driver -j $(JOBS)
	valgrind $(MEMCHECK_FLAGS) ./$(BUILD)/memcheck/src/test_driver >$(BUILD)/memcheck/report.txt

format:
	clang-format -i src/*.h src/*.cpp tests/*.cpp tests/support/*.h tests/support/*.cpp

clean:
	rm -rf $(BUILD)
