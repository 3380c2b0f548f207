# Kestrova — the two everyday commands are `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Ninja keeps the build quiet: on a terminal its progress is one line that rewrites itself, and
# only a step that prints something (a warning, an error) shows, in full. Into a file or a pipe
# it leaves the progress out altogether.
GENERATOR = Ninja

# ctest too shows its progress on one line on a terminal. Into a file or a pipe it would print two
# lines a test, so there the tests that passed are left out: what failed or was skipped, with its
# output, and the summary stay.
SHELL = /bin/bash
.SHELLFLAGS = -o pipefail -c
CTEST_FLAGS = --output-on-failure --progress -j $(JOBS)
ctest = if [ -t 1 ]; then ctest $(CTEST_FLAGS); \
  else ctest $(CTEST_FLAGS) | grep -v -E '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +\#[0-9]+: .* Passed '; fi

# The programs a user runs; `make run` builds only these.
PROGRAMS = kestrova kestrova-cli

.PHONY: deps configure build programs run test clean test-sanitize fuzz bench pictures format format-check
.DEFAULT_GOAL := build

deps:
	@bash tools/install-deps.sh

# $(call configure,DIR,CMAKE ARGUMENTS) configures DIR when it is new, was made by another build
# tool (a cache of another generator cannot be switched, so the folder is made afresh) or with
# other arguments. Otherwise it is left alone: Ninja reruns CMake itself when a CMakeLists.txt
# changes, so an everyday build does not pay for a configure.
define configure
@dir='$(1)'; args='$(2)'; \
if [ -f "$$dir/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=$(GENERATOR)' "$$dir/CMakeCache.txt"; then \
  echo "$$dir was made by another build tool: making it afresh with $(GENERATOR)"; rm -rf "$$dir"; \
fi; \
if [ ! -f "$$dir/build.ninja" ] || [ "$$(cat "$$dir/.configured-with" 2>/dev/null)" != "$$args" ]; then \
  cmake -S . -B "$$dir" -G '$(GENERATOR)' $(2) >/dev/null && printf '%s\n' "$$args" >"$$dir/.configured-with"; \
fi
endef

# $(call ninja,DIR,TARGETS) builds TARGETS (everything when empty) in DIR.
ninja = @quiet=--quiet; [ -t 1 ] && quiet=; cmake --build $(1) -j $(JOBS) $(if $(2),--target $(2)) -- $$quiet

configure: deps
	$(call configure,$(BUILD),$(CMAKE_FLAGS))

build: configure
	$(call ninja,$(BUILD))

programs: configure
	$(call ninja,$(BUILD),$(PROGRAMS))

# The editor says itself, in one line, when there is no desktop session to show it on; that is
# the end of the run, not a failed build.
run: programs
	@./$(BUILD)/bin/kestrova $(ARGS) || [ -z "$${DISPLAY}$${WAYLAND_DISPLAY}$${QT_QPA_PLATFORM}" ]

test: build
	@cd $(BUILD) && export QT_QPA_PLATFORM=offscreen && $(ctest)

clean:
	rm -rf $(BUILD)

# The sources in the tree's one style (.clang-format): `make format` rewrites them in place,
# `make format-check` fails on any file that differs from it.
SOURCES = git ls-files -z '*.cpp' '*.h'
format:
	@$(SOURCES) | xargs -0 clang-format -i
format-check:
	@command -v clang-format >/dev/null || KESTROVA_EXTRA_PACKAGES=clang-format bash tools/install-deps.sh
	@$(SOURCES) | xargs -0 clang-format --dry-run -Werror

# The examples, the gallery's sheet and the README's pictures, drawn by the programs themselves:
# run it when the look changes, and commit what it writes.
pictures: programs
	@KESTROVA_EXTRA_PACKAGES="openbox imagemagick" bash tools/install-deps.sh
	@tools/readme-pictures.sh $(BUILD)/bin
	@tools/help-pictures.sh $(BUILD)/bin
	@tools/gallery-picture.sh $(BUILD)/bin

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer; any report fails it.
ASAN_BUILD ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/robust/lsan.supp:print_suppressions=0

test-sanitize: deps
	$(call configure,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTROVA_SANITIZE=ON -DKESTROVA_TEST_TIMEOUT=300)
	$(call ninja,$(ASAN_BUILD))
	@cd $(ASAN_BUILD) && export $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen && $(ctest)

# Both fuzzers side by side, FUZZ_SECONDS each: make fuzz FUZZ_SECONDS=600. The whole tree is
# configured with clang and instrumented; only the two fuzzers are built.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CMAKE_FLAGS = -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTROVA_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"

fuzz:
	@KESTROVA_EXTRA_PACKAGES="clang-14 libclang-rt-14-dev" bash tools/install-deps.sh
	$(call configure,$(FUZZ_BUILD),$(FUZZ_CMAKE_FLAGS))
	$(call ninja,$(FUZZ_BUILD),fuzz_gst_reader fuzz_build_ops)
	@fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Each fuzzer once over its seeds and every kept finding, with the sanitizers: a few seconds.
.PHONY: fuzz-replay
fuzz-replay:
	@KESTROVA_EXTRA_PACKAGES="clang-14 libclang-rt-14-dev" bash tools/install-deps.sh
	$(call configure,$(FUZZ_BUILD),$(FUZZ_CMAKE_FLAGS))
	$(call ninja,$(FUZZ_BUILD),fuzz_gst_reader fuzz_build_ops)
	@fuzz/replay.sh $(FUZZ_BUILD)

# The benchmarks, built for release; each prints its ratio to a floor measured in the same run.
BENCH_BUILD ?= build-bench

bench:
	@KESTROVA_EXTRA_PACKAGES="libbenchmark-dev" bash tools/install-deps.sh
	$(call configure,$(BENCH_BUILD),-DCMAKE_BUILD_TYPE=Release)
	$(call ninja,$(BENCH_BUILD),kestrova_bench)
	@$(BENCH_BUILD)/bench/kestrova_bench $(BENCH_ARGS)

# The Debian package of the build: dist/kestrova_VERSION_amd64.deb and its checksum beside it.
# make test-package installs it with dpkg, runs it and removes it again (as root, or with sudo).
.PHONY: package test-package
package: build
	@KESTROVA_EXTRA_PACKAGES="dpkg-dev file" bash tools/install-deps.sh
	@rm -rf $(BUILD)/package && cd $(BUILD) && cpack -G DEB >cpack.log || { tail -n 30 cpack.log; exit 1; }
	@mkdir -p dist && cp $(BUILD)/package/kestrova_*_amd64.deb dist/ && \
	  cd dist && for f in kestrova_*_amd64.deb; do sha256sum "$$f" >"$$f.sha256"; echo "dist/$$f"; done

test-package: package
	@KESTROVA_EXTRA_PACKAGES="lintian" bash tools/install-deps.sh
	@bash tools/test-package.sh $(BUILD)

# Kestrova for Windows, cross-built with MinGW-w64 against a Qt for Windows that is built once
# into ~/.cache/kestrova: dist/ gets the zip and the installer. make test-windows runs the suite,
# the editor and the installer under Wine.
.PHONY: windows test-windows
WINDOWS_BUILD ?= build-windows

windows:
	@WINDOWS_BUILD=$(WINDOWS_BUILD) JOBS=$(JOBS) bash tools/build-windows.sh

test-windows: build
	@WINDOWS_BUILD=$(WINDOWS_BUILD) LINUX_BUILD=$(BUILD) JOBS=$(JOBS) bash tools/test-windows.sh
