# make run    set up, build, build the sample edition and run the program on it
# make check  set up, build with the sanitizers, start the test servers, run every test, stop them,
#             then run each fuzz target briefly
# make fuzz   build the fuzz targets (clang, libFuzzer) and run each for FUZZ_SECONDS, then
#             walk the desktop's main window at random for FUZZ_SECONDS (fuzz-desktop)
# make bench  set up, build the benchmarks in Release, start the test servers, run every benchmark,
#             stop them; the headless run and the 30-page will are timed beside LibreOffice's
#             conversion of their text where soffice and pdftotext are installed
SHELL := /bin/bash
JOBS ?= $(shell nproc)
RUN_DIR := build/run
CHECK_DIR := build/check
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 300
BENCH_DIR := build/bench

.PHONY: run check bench deps build clean fuzz fuzz-build fuzz-desktop fuzz-web

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVALINE_TESTS=OFF
	cmake --build $(RUN_DIR) -j $(JOBS)

# With a display the main window opens on the sample edition, printing to the services'
# "TorvalinePDF" queue; without one the headless sample run.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  LPDEST=$${LPDEST:-TorvalinePDF} TORVALINE_HOME=$(RUN_DIR)/kb/zz $(RUN_DIR)/apps/torvaline; \
	else \
	  TORVALINE_HOME=$(RUN_DIR)/kb/zz $(RUN_DIR)/apps/torvaline --headless; \
	fi

check: deps
	cmake -S . -B $(CHECK_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTORVALINE_SANITIZE=ON -DTORVALINE_BENCH=ON
	cmake --build $(CHECK_DIR) -j $(JOBS)
	trap 'bash $(CURDIR)/scripts/services.sh stop' EXIT; \
	bash scripts/services.sh start && set -a && . build/services/env && set +a && \
	cd $(CHECK_DIR) && ctest --output-on-failure -j $(JOBS) --output-junit ctest-results.xml
	$(MAKE) fuzz-build
	cd $(FUZZ_DIR) && ctest --output-on-failure -j $(JOBS)

fuzz-build: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-15 \
	  -DTORVALINE_FUZZ=ON -DTORVALINE_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(FUZZ_DIR) -j $(JOBS)

fuzz: fuzz-build
	cmake --build $(FUZZ_DIR) --target fuzz_all
	$(MAKE) fuzz-desktop
	$(MAKE) fuzz-web

# The desktop walker of the check build on fresh seeds; a break prints its seed and replay.
fuzz-desktop: deps
	cmake -S . -B $(CHECK_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTORVALINE_SANITIZE=ON -DTORVALINE_BENCH=ON
	cmake --build $(CHECK_DIR) -j $(JOBS) --target qt_tests
	TORVALINE_WALK_SECONDS=$(FUZZ_SECONDS) QT_QPA_PLATFORM=offscreen \
	  $(CHECK_DIR)/tests/qt_tests --gtest_filter='DesktopWalkTest.FreshSeeds*'

# The web service's random walks, for FUZZ_SECONDS each, on the check build and the test servers.
fuzz-web: deps
	cmake -S . -B $(CHECK_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTORVALINE_SANITIZE=ON -DTORVALINE_BENCH=ON
	cmake --build $(CHECK_DIR) -j $(JOBS) --target engine_webservice_tests torvaline-service
	trap 'bash $(CURDIR)/scripts/services.sh stop' EXIT; \
	bash scripts/services.sh start && set -a && . build/services/env && set +a && \
	FUZZ_SECONDS=$(FUZZ_SECONDS) $(CHECK_DIR)/tests/engine_webservice_tests --gtest_filter='WebWalkTest.*'

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTORVALINE_TESTS=OFF -DTORVALINE_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	trap 'bash $(CURDIR)/scripts/services.sh stop' EXIT; \
	bash scripts/services.sh start && set -a && . build/services/env && set +a && \
	for program in $(BENCH_DIR)/bench/*_bench; do echo "== $$program"; $$program || exit 1; done

clean:
	bash scripts/services.sh stop
	rm -rf build
