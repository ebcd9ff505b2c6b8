# Every target installs what is missing first (scripts/setup), so a fresh
# Debian 12 machine needs nothing but these commands.
BED := scripts/testbed build/win32/wineprefix
# A prefix of its own whose desktop has 144 dots per inch.
DPI144_BED := TESTBED_DPI=144 scripts/testbed build/win32/wineprefix-dpi144
JOBS ?= $(shell nproc)
# Seconds each fuzz target runs: `make fuzz`, and the brief runs of `make test`.
FUZZ_SECONDS ?= 60
FUZZ_BRIEF_SECONDS ?= 5
# The test bed's screens beyond the usual 1280x1024x24: one for windows of
# 7680x4320 (popups get their full size on it), one at 16 bits a pixel.
BIG_SCREEN := 8192x8192x24
DEEP16_SCREEN := 1280x1024x16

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
# The tests labelled depth16, big_screen and dpi144 need screens or desktops
# of their own: each label runs in a test bed of its own after the main one.
test: native win32
	ctest --preset native -j $(JOBS)
	@scripts/alongside "scripts/fuzz $(FUZZ_BRIEF_SECONDS)" scripts/reproducible -- \
		$(BED) ctest --preset win32 -j $(JOBS) -LE 'depth16|big_screen|dpi144'
	TESTBED_SCREEN=$(DEEP16_SCREEN) $(BED) ctest --preset win32 -j $(JOBS) -L depth16
	TESTBED_SCREEN=$(BIG_SCREEN) $(BED) ctest --preset win32 -L big_screen
	$(DPI144_BED) ctest --preset win32 -j $(JOBS) -L dpi144

demo: win32
	@mkdir -p build/demo
	@$(BED) scripts/wine-run build/win32/bin/PixaloomDemo.exe build/demo

# Builds only what it ships.
dist: setup
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32 --target dist

fuzz: setup
	scripts/fuzz $(FUZZ_SECONDS)

# Benchmarks: optimised builds of their own, then the tables of ratios; the
# commands on windows up to 7680x4320, on a screen that holds them.
bench: setup
	@cmake --preset bench-native >/dev/null
	@cmake --build --preset bench-native -j $(JOBS)
	@cmake --preset bench-win32 >/dev/null
	@cmake --build --preset bench-win32 -j $(JOBS)
	@build/bench-native/bench/pixaloom_bench
	@TESTBED_SCREEN=$(BIG_SCREEN) $(BED) scripts/wine-run build/bench-win32/bin/pixaloom_bench_win32.exe
	@TESTBED_SCREEN=$(BIG_SCREEN) $(BED) scripts/wine-run build/bench-win32/bin/pixaloom_bench_spy.exe
