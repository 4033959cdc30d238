# Thin wrapper over CMake. `make run` and `make test` are the two commands.
PACKAGES := cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev libgtest-dev libgmock-dev \
            libbenchmark-dev xvfb xauth clang desktop-file-utils groff-base
JOBS ?= $(shell nproc)
RELEASE := build/release
TESTBUILD := build/test
PREFIX ?= /usr/local
# CI sets WERROR=ON for the Release build; a user's build never fails on a
# warning of another compiler version.
WERROR ?= OFF

.PHONY: deps run test release testbuild bench fuzz clean format install uninstall

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages. Run:"; echo "  sudo apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi

release: deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRAVOLI_TESTS=OFF \
	  -DDRAVOLI_WERROR=$(WERROR) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(RELEASE) -j $(JOBS)

run: release
	tools/run_demo.sh $(RELEASE) build/demo $(ARGS)

testbuild: deps
	cmake -S . -B $(TESTBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDRAVOLI_SANITIZE=ON \
	  -DDRAVOLI_WERROR=ON
	cmake --build $(TESTBUILD) -j $(JOBS)

test: testbuild
	cd $(TESTBUILD) && ctest --output-on-failure -j $(JOBS)

# DESTDIR stages the installation (packaging, tests); uninstall removes exactly
# the files the last install wrote, as CMake listed them.
install: release
	DESTDIR="$(DESTDIR)" tools/install.sh $(RELEASE) $(PREFIX)

uninstall:
	DESTDIR="$(DESTDIR)" tools/uninstall.sh $(RELEASE) $(PREFIX)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRAVOLI_TESTS=OFF -DDRAVOLI_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	build/bench/bench/dravoli_bench

# Runs every fuzz target for FUZZ_SECONDS (default 60) each, starting from its
# committed seeds (fuzz/seeds/<target>) and its growing corpus (fuzz/corpus/,
# not committed); FUZZ_WORKERS > 1 runs that many fuzzing processes per target.
# Each target ends with its count of runs (stat::number_of_executed_units).
FUZZ_SECONDS ?= 60
FUZZ_WORKERS ?= 1
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DDRAVOLI_TESTS=OFF -DDRAVOLI_SDL=OFF -DDRAVOLI_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS)
	@for f in build/fuzz/fuzz/fuzz_*; do \
	  name=$$(basename $$f); mkdir -p fuzz/corpus/$$name fuzz/artifacts; \
	  seeds=fuzz/seeds/$$name; [ -d $$seeds ] || seeds=; \
	  workers=; [ $(FUZZ_WORKERS) -gt 1 ] && workers="-jobs=$(FUZZ_WORKERS) -workers=$(FUZZ_WORKERS)"; \
	  echo "== $$name"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $$workers \
	    -artifact_prefix=fuzz/artifacts/ fuzz/corpus/$$name $$seeds || exit 1; \
	done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
