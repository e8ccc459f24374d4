# The two commands a newcomer runs: `make run` and `make test`. Both install what is missing,
# build into build/ and build the device folders under build/device/.
BUILD      ?= build
ASAN_BUILD ?= build/asan
JOBS       ?= $(shell nproc)
DEVICE     ?= $(BUILD)/device/english

.PHONY: all deps configure build data run check format test test-fast test-asan test-fuzz bench fuzz clean

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash tools/run-window.sh $(BUILD)/bin/lexivant $(DEVICE)

# The layering of the includes and the formatting of every C++ file, as CI checks them.
check: deps
	@python3 tools/checks/check-layers.py
	@bash tools/checks/check-format.sh

# Formats every C++ file of the repository in place, with the pinned clang-format.
format: deps
	@bash tools/checks/check-format.sh --fix

# The checks, every test of the normal build, then the same tests under AddressSanitizer and
# UBSan, then the fuzz targets.
test: check build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory test-fuzz

test-fast: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Building lists the tests by running them, so the sanitizers' settings apply to the build too.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(abspath tests/lsan.supp) \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLEXIVANT_SANITIZE=ON -DLEXIVANT_BUILD_DATA=OFF \
	  -DLEXIVANT_DEVICE_ROOT=$(abspath $(BUILD))/device >/dev/null
	@$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -E 'Xvfb'

# The committed crash inputs replayed, then every fuzz target for a fixed, seeded number of runs.
test-fuzz: build
	@bash fuzz/run.sh replay
	@bash fuzz/run.sh smoke

# Longer fuzzing by hand: make fuzz FUZZ_SECONDS=3600
FUZZ_SECONDS ?= 5
fuzz: build
	@bash fuzz/run.sh $(FUZZ_SECONDS)

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD)
