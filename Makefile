# Every target installs what is missing first (scripts/setup), so a fresh
# Debian 12 machine needs nothing but these commands.
BED := scripts/testbed build/win32/wineprefix
JOBS ?= $(shell nproc)
# Seconds each fuzz target runs: `make fuzz`, and the brief runs of `make test`.
FUZZ_SECONDS ?= 60
FUZZ_BRIEF_SECONDS ?= 5

.PHONY: setup native win32 test demo dist fuzz bench

setup:
	@scripts/setup

native: setup
	@cmake --preset native >/dev/null
	@cmake --build --preset native -j $(JOBS)

win32: setup
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32 -j $(JOBS)

# The brief fuzz run and the check that two builds are byte for byte the same
# need no display: they run beside the Windows tests and report after them.
test: native win32
	ctest --preset native -j $(JOBS)
	@scripts/alongside "scripts/fuzz $(FUZZ_BRIEF_SECONDS)" scripts/reproducible -- \
		$(BED) ctest --preset win32 -j $(JOBS)

demo: win32
	@mkdir -p build/demo
	@$(BED) scripts/wine-run build/win32/bin/PixaloomDemo.exe build/demo

# Builds only what it ships.
dist: setup
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32 --target dist

fuzz: setup
	scripts/fuzz $(FUZZ_SECONDS)

# Benchmarks: optimised builds of their own, then both tables of ratios.
bench: setup
	@cmake --preset bench-native >/dev/null
	@cmake --build --preset bench-native -j $(JOBS)
	@cmake --preset bench-win32 >/dev/null
	@cmake --build --preset bench-win32 -j $(JOBS)
	@build/bench-native/bench/pixaloom_bench
	@$(BED) scripts/wine-run build/bench-win32/bin/pixaloom_bench_win32.exe
