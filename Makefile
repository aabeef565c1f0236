# SPDX-License-Identifier: MIT
# Two commands: `make run` and `make test`. Everything else is CMake.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
BENCH_DIR := build/bench
FUZZ_DIR := build/fuzz
# make fuzz-run SECONDS=N: how long each fuzz target runs.
SECONDS ?= 60
# make soak: cycles of backup and restore under faults, and how many run at once.
SOAK_CYCLES ?= 1000
SOAK_JOBS ?= 8
# make soak: random keys a screen in the random-key walk.
WALK_KEYS ?= 5000

.PHONY: run test build deps bench fuzz fuzz-run soak install deb format format-check clean

# $(call configure,DIR,OPTIONS): configures DIR quietly; when CMake fails, its whole output
# (the package checks before the error included) is shown.
define configure
	@mkdir -p $(1)
	@cmake -S . -B $(1) $(2) >$(1)/configure.log 2>&1 || { cat $(1)/configure.log; exit 1; }
endef

deps:
	@scripts/install-deps.sh

# The optimised tree of `make run` and `make install`.
define build_release
	$(call configure,$(RELEASE_DIR),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DE7700_TESTS=OFF)
	@cmake --build $(RELEASE_DIR) -j $(JOBS)
endef

build: deps
	$(build_release)

run: build
	@scripts/run.sh $(RELEASE_DIR)

test: deps
	$(call configure,$(TEST_DIR),-DCMAKE_BUILD_TYPE=Debug -DE7700_SANITIZE=ON)
	@cmake --build $(TEST_DIR) -j $(JOBS)
	@cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps
	$(call configure,$(BENCH_DIR),-DCMAKE_BUILD_TYPE=Release -DE7700_TESTS=OFF -DE7700_BENCH=ON)
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@scripts/bench.sh $(BENCH_DIR)

# The libFuzzer targets, with clang, into build/fuzz/bin (see README, Fuzzing).
fuzz: deps
	$(call configure,$(FUZZ_DIR),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DE7700_TESTS=OFF -DE7700_FUZZ=ON)
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets

# Runs every target SECONDS seconds from its seeds; fails on the first finding.
fuzz-run: fuzz
	@scripts/fuzz-run.sh $(FUZZ_DIR) $(SECONDS)

# The long runs of what make test runs briefly, in the test tree: SOAK_CYCLES backups and
# restores against the simulator under random faults and signals, and WALK_KEYS random keys
# into every screen.
soak: deps
	$(call configure,$(TEST_DIR),-DCMAKE_BUILD_TYPE=Debug -DE7700_SANITIZE=ON)
	@cmake --build $(TEST_DIR) -j $(JOBS)
	@E7700_WALK_KEYS=$(WALK_KEYS) $(TEST_DIR)/tests/soak/walk_tests
	@E7700_WALK_TMUX_KEYS=$(WALK_KEYS) $(TEST_DIR)/tests/soak/walk_tmux_tests
	@E7700_SOAK_CYCLES=$(SOAK_CYCLES) E7700_SOAK_JOBS=$(SOAK_JOBS) $(TEST_DIR)/tests/soak/soak_tests

# The programs, manual pages, bash completion and examples under PREFIX (default /usr/local);
# DESTDIR stages them elsewhere, as packaging does: make install PREFIX=/usr DESTDIR=/tmp/stage
# An install only builds and copies: it never installs packages (that is `make deps`).
PREFIX ?= /usr/local
install:
	$(build_release)
	@DESTDIR="$(DESTDIR)" cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)"

# The Debian package from a clean copy of the tree, checked by lintian, into build/deb/.
deb: deps
	@scripts/make-deb.sh

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Fails, naming the files, when a source is not as clang-format would write it.
format-check:
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
