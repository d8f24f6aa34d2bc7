# make run    set up, build, build the sample edition and run the program on it
# make check  set up, build with the sanitizers and run every test
# make bench  set up, build the benchmarks in Release and run every one
SHELL := /bin/bash
JOBS ?= $(shell nproc)
RUN_DIR := build/run
CHECK_DIR := build/check
BENCH_DIR := build/bench

.PHONY: run check bench deps build clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVALINE_TESTS=OFF
	cmake --build $(RUN_DIR) -j $(JOBS)

run: build
	TORVALINE_HOME=$(RUN_DIR)/kb/zz $(RUN_DIR)/apps/torvaline

check: deps
	cmake -S . -B $(CHECK_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTORVALINE_SANITIZE=ON -DTORVALINE_BENCH=ON
	cmake --build $(CHECK_DIR) -j $(JOBS)
	cd $(CHECK_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTORVALINE_TESTS=OFF -DTORVALINE_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@set -e; for program in $(BENCH_DIR)/bench/*_bench; do echo "== $$program"; $$program; done

clean:
	rm -rf build
