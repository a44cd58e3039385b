# The two commands: `make play` and `make test`. Each does the whole set-up first.
.PHONY: play test setup build build-asan fuzz bench killtest format check-format clean

JOBS ?= $(shell nproc)

setup:
	@scripts/setup.sh

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

build-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

play: build
	@scripts/play.sh

test: build build-asan
	@ctest --preset default
	@ctest --preset asan

fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/fuzz.sh

bench: build
	@scripts/bench.sh

# Formats every C++ file with .clang-format; check-format only reports (as .ci/run does).
format:
	@scripts/check-format.sh --fix

check-format:
	@scripts/check-format.sh

# The long kill test: a thousand SIGKILLs at random moments of one session; prints its counts.
KILLS ?= 1000
killtest: build
	@CARDORIN_KILLS=$(KILLS) build/tests/cardorin_scenario_tests --gtest_filter='KillTest.*' \
	  2>/dev/null

clean:
	rm -rf build build-asan build-fuzz
