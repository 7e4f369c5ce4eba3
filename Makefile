# The two commands of the README: `make run` and `make test`.
BUILD := build
SANITIZE_BUILD := build-sanitize
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: run test deps build build-sanitize bench clean

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(BUILD)

build-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DPW_SANITIZE=ON > /dev/null
	@cmake --build $(SANITIZE_BUILD)

# Every test of the normal build, then the unit and scenario tests again under the sanitizers.
test: build build-sanitize
	@ctest --test-dir $(BUILD) --output-on-failure -j2
	@ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j2 -L unit

# Starts pwedit in the folder work/, which git ignores, with the sample files (a sample a user
# saved over is kept as it is).
run: build
	@mkdir -p work
	@cd work && ../$(BUILD)/pw_make_samples > /dev/null && ../$(BUILD)/pwedit

bench: build
	@./bench/startup_bench.sh $(BUILD)/pwedit
	@$(BUILD)/bench/sprite_file_bench
	@./bench/pwtool_gif_bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
