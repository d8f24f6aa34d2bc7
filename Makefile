# make run    set up, build, build the sample edition and run the program on it
# make check  set up, build with the sanitizers, start the test servers, run every test, stop them
SHELL := /bin/bash
JOBS ?= $(shell nproc)
RUN_DIR := build/run
CHECK_DIR := build/check

.PHONY: run check deps build clean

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
	trap 'bash $(CURDIR)/scripts/services.sh stop' EXIT; \
	bash scripts/services.sh start && set -a && . build/services/env && set +a && \
	cd $(CHECK_DIR) && ctest --output-on-failure -j $(JOBS)

clean:
	bash scripts/services.sh stop
	rm -rf build
