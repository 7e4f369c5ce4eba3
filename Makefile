# The two commands of the README: `make run` and `make test`.
BUILD := build
SANITIZE_BUILD := build-sanitize
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
# Where `make install` puts the programs and their data; DESTDIR, when set, is put before it.
PREFIX ?= /usr/local
PACKAGE_WORK := build-package

.PHONY: run test deps deps-build build build-sanitize bench install uninstall package clean

# Everything the tests, benchmarks and packaging use; deps-build: only what building needs.
deps:
	@./scripts/install-deps.sh

deps-build:
	@./scripts/install-deps.sh --build

# work/ is the folder the programs run in (see `make run`); pwsetup is started there too.
build: deps-build
	@cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(BUILD)
	@mkdir -p work

build-sanitize: deps-build
	@cmake -S . -B $(SANITIZE_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DPW_SANITIZE=ON > /dev/null
	@cmake --build $(SANITIZE_BUILD)

# Every test of the normal build, then the unit and scenario tests again under the sanitizers,
# then the commands the README shows.
test: deps build build-sanitize
	@ctest --test-dir $(BUILD) --output-on-failure -j2
	@ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j2 -L unit
	@./scripts/check-readme-commands.sh README.md

# Starts pwedit in the folder work/, which git ignores, with the sample files (a sample a user
# saved over is kept as it is).
run: build
	@mkdir -p work
	@cd work && ../$(BUILD)/pw_make_samples > /dev/null && ../$(BUILD)/pwedit

bench: deps build
	@./bench/startup_bench.sh $(BUILD)/pwedit
	@$(BUILD)/bench/sprite_file_bench
	@$(BUILD)/bench/undo_history_bench
	@$(BUILD)/bench/grid_redraw_bench
	@$(BUILD)/bench/journal_bench
	@./bench/playback_bench.sh $(BUILD)/bench/pwedit_present_log
	@./bench/pwtool_gif_bench.sh $(BUILD)
	@./bench/pwtool_import_bench.sh $(BUILD)

# Installed straight onto the system (no DESTDIR), the desktop learns of the new files at once.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@[ -n "$(DESTDIR)" ] || ./scripts/refresh-desktop-caches.sh "$(PREFIX)/share"

# Takes back what `make install` with the same PREFIX and DESTDIR put there.
uninstall: build
	@DESTDIR="$(DESTDIR)" ./scripts/uninstall.sh $(BUILD) "$(PREFIX)"
	@[ -n "$(DESTDIR)" ] || ./scripts/refresh-desktop-caches.sh "$(PREFIX)/share"

# A Debian package of what `make install` installs, under /usr: pix-weaver_<version>_<arch>.deb
# in this folder. It packs stripped copies of the programs of build/ and leaves that tree as it
# is; its work folder is build-package/.
package: deps build
	@mkdir -p $(PACKAGE_WORK)
	@cpack --config $(BUILD)/CPackConfig.cmake -B $(PACKAGE_WORK) > $(PACKAGE_WORK)/cpack.log 2>&1 || \
		{ cat $(PACKAGE_WORK)/cpack.log >&2; exit 1; }
	@sed -n 's/^CPack: - package: \(.*\) generated\.$$/Written: \1/p' $(PACKAGE_WORK)/cpack.log

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(PACKAGE_WORK)
