# SPDX-License-Identifier: GPL-3.0-or-later

# The two commands of the README, `make run` and `make test`, and the gate `make check`.
BUILD ?= build
# The checked build (`make check`): the same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
ASAN_BUILD ?= build-asan
CLANG_BUILD ?= build-clang
TIDY_BUILD ?= build-tidy
JOBS ?= $(shell nproc)

TEST_ENV = QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
# Any finding ends the program with a failure; leaks are reported except those of the system libraries
# listed in the suppression file.
SANITIZER_ENV = ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/leaks.supp:print_suppressions=0

.PHONY: run test check build build-asan check-clang tidy format deps configure assets-preview bench package clean \
	screenshots approve-screenshots

run: build
	@cd $(BUILD) && ./vellora

# The end-to-end runs spend most of their time waiting for the program, so the suite runs twice as many
# tests at once as there are cores.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))

# The whole suite in the Release build.
test: build
	@cd $(BUILD) && $(TEST_ENV) ctest --output-on-failure -j $(TEST_JOBS)

# The gate: `make test`, then the suite in the checked build, less its long statistical cases (see
# tests/CMakeLists.txt). The checked build's tests keep the cores busy, so they run one a core.
check: test build-asan
	@cd $(ASAN_BUILD) && $(TEST_ENV) $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -LE statistics

# The cabinet window's pictures against the approved ones in tests/e2e/approved: the pictures taken, and a
# difference picture for each one that does not match, go to $(BUILD)/e2e/screenshots.
screenshots: build
	@bash tests/e2e/cabinet_screenshots_e2e.sh $(BUILD) $(BUILD)/e2e

# Takes the pictures afresh as the approved ones, after a change that is meant to alter the cabinet.
approve-screenshots: build
	@bash tests/e2e/cabinet_screenshots_e2e.sh $(BUILD) $(BUILD)/e2e --approve

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELLORA_SANITIZE=ON >/dev/null
	@$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS)

# The code builds with Clang too (not part of `make check`: a third full build for what the compile alone shows).
check-clang: deps
	@command -v clang++-14 >/dev/null || { echo "check-clang: clang++-14 is not installed (apt-get install clang-14)" >&2; exit 1; }
	@CXX=clang++-14 cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
	@cmake --build $(CLANG_BUILD) -j $(JOBS)

# The static checks of .clang-tidy over the project's own sources, on the compile commands of a Release
# configuration without precompiled headers (clang-tidy cannot read GCC's).
tidy: deps
	@cmake -S . -B $(TIDY_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
	@scripts/tidy $(TIDY_BUILD)

# Rewrites every source file to .clang-format; `make test` fails while a file differs from it.
format:
	@scripts/format

assets-preview: build
	cmake --build $(BUILD) --target assets-preview

bench: build
	cmake --build $(BUILD) --target benchmarks

# The Debian package of the installation under /usr, written to $(BUILD)/vellora_VERSION-REVISION_ARCH.deb.
package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD) $(TIDY_BUILD)
