# The two commands a player or developer needs: `make run` and `make test`.
# Both first install whatever Debian packages are missing: `make run` those that
# build the game, `make test` those and every part of the tests
# (tools/install-deps.sh run, test).

JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps deps-test build build-tests build-asan run test test-build test-asan test-fuzz \
  test-releases fuzz fuzz-build bench install package screenshots clean

all: build

deps:
	@tools/install-deps.sh run

deps-test:
	@tools/install-deps.sh test

# The game alone; a build folder that make test has configured keeps its tests.
build: deps
	cmake -S . -B build $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)

build-tests: deps-test
	cmake -S . -B build -DBUILD_TESTING=ON $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)

build-asan: deps-test
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHELIOMANTS_SANITIZE=ON -DBUILD_TESTING=ON $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)

# The unit tests under ThreadSanitizer: the sound library's three threads.
.PHONY: build-tsan test-tsan
build-tsan: deps-test
	cmake -S . -B build-tsan -DHELIOMANTS_SANITIZE_THREAD=ON -DBUILD_TESTING=ON $(CMAKE_FLAGS)
	cmake --build build-tsan -j $(JOBS)

fuzz-build: deps-test
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DHELIOMANTS_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS)

# Plays the game from the repository's folder, where it keeps Krellostra.dat.
run: build
	./build/heliomants

# Every test, one stage after another: the normal build (unit and end-to-end),
# the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer and
# under ThreadSanitizer, and a short fuzz run.
test: test-build test-asan test-tsan test-fuzz

test-build: build-tests
	cd build && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd build-asan && ctest --output-on-failure -j $(JOBS) -LE e2e

test-tsan: build-tsan
	cd build-tsan && ctest --output-on-failure -j $(JOBS) -LE e2e

test-fuzz: fuzz-build
	tools/fuzz.sh 20

# make test in fresh Debian 13 and testing machines, made and kept under
# /var/tmp/heliomants-releases: see tools/test-release.sh. Not part of make test.
RELEASES ?= trixie forky
test-releases:
	@tools/install-deps.sh releases
	status=0; for release in $(RELEASES); do tools/test-release.sh $$release || status=1; done; exit $$status

# FUZZ_SECONDS=600 make fuzz for a longer run.
FUZZ_SECONDS ?= 300
fuzz: fuzz-build
	tools/fuzz.sh $(FUZZ_SECONDS)

# The figures are read off the screen with the end-to-end tests' helpers.
bench: build-tests
	tools/bench.sh

# The game, its menu entry, icons and manual page under PREFIX, below DESTDIR
# when it is set: sudo make install, or make install PREFIX=/usr DESTDIR=/tmp/tree.
# make uninstall, with the same PREFIX and DESTDIR, takes away what it put there.
# Both work from the build folder INSTALL_FROM, which the tests set to theirs.
PREFIX ?= /usr/local
INSTALL_FROM ?= build
install: build
	DESTDIR="$(DESTDIR)" cmake --install "$(INSTALL_FROM)" --prefix "$(PREFIX)"
	packaging/install-record.sh add "$(INSTALL_FROM)" "$(DESTDIR)"

.PHONY: uninstall
uninstall:
	packaging/install-record.sh remove "$(INSTALL_FROM)" "$(DESTDIR)" "$(PREFIX)"

# A Debian package of the same: build/heliomants_<version>_<architecture>.deb
# cpack's tools (dpkg-shlibdeps, file) come with the tests' packages.
package: deps-test build
	cmake --build build --target package

# The README's and the metainfo's pictures, taken again by the end-to-end session
# on a 24-bit screen, which shows the game's colours exactly.
screenshots: build-tests
	E2E_SCREENSHOTS=$(CURDIR)/packaging/screenshots \
	  bash tests/e2e/session.sh build/heliomants build/tests/e2e/xprobe 640x480x24

clean:
	rm -rf build build-asan build-tsan build-fuzz
