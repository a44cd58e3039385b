# The two commands: `make play` and `make test`. Each does the whole set-up first.
# `make web` builds the browser build's site, `make serve-web` serves it (PORT=, HOST=).
.PHONY: play test setup build build-asan fuzz bench killtest format check-format clean web web-setup \
  serve-web

JOBS ?= $(shell nproc)
PORT ?= 8080
HOST ?= 127.0.0.1
# emscripten's JavaScript tools need Debian's node modules.
export NODE_PATH := /usr/share/nodejs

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

test: build build-asan web
	@ctest --preset default
	@ctest --preset asan

fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/fuzz.sh

bench: build web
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

# The page packs the resources the desktop build generates.
web-setup: setup
	@scripts/web-setup.sh
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target cardorin_resources >/dev/null

web: web-setup
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)

serve-web: web
	@scripts/serve-web.py --host $(HOST) --port $(PORT) build-web/site

clean:
	rm -rf build build-asan build-fuzz build-web/cmake build-web/site
