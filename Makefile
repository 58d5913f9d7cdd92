# Front door of the build: `make run` runs the program, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test format clean

run:
	cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DLISTLAB_BUILD_TESTS=OFF
	cmake --build $(BUILD)/release --target test_driver -j $(JOBS)
	./$(BUILD)/release/src/test_driver

test:
	cmake -S . -B $(BUILD)/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLISTLAB_SANITIZE=ON
	cmake --build $(BUILD)/sanitize -j $(JOBS)
	ctest --test-dir $(BUILD)/sanitize --output-on-failure -j $(JOBS)

format:
	clang-format -i src/*.h src/*.cpp tests/*.cpp tests/support/*.h tests/support/*.cpp

clean:
	rm -rf $(BUILD)
