# Every target installs what is missing first (scripts/setup), so a fresh
# Debian 12 machine needs nothing but these commands.
BED := scripts/testbed build/win32/wineprefix
JOBS ?= $(shell nproc)
# Seconds each fuzz target runs: `make fuzz`, and the brief runs of `make test`.
FUZZ_SECONDS ?= 60
FUZZ_BRIEF_SECONDS ?= 5
# The test bed's screens beyond the usual 1280x1024x24: one for windows of
# 7680x4320 (popups get their full size on it), one at 16 bits a pixel.
BIG_SCREEN := 8192x8192x24
DEEP16_SCREEN := 1280x1024x16
# The test beds besides the main one, each with a prefix, a wineserver and a
# display of its own, so that none sees another's windows: a screen at 16
# bits a pixel, the large screen, a desktop of 144 dots per inch, the
# reload test, whose loads take a minute and more, and the load test's
# cases, which count GDI slots exactly: one after another in each of three
# beds.
DEEP16_BED := TESTBED_SCREEN=$(DEEP16_SCREEN) scripts/testbed build/win32/wineprefix-depth16
BIG_BED := TESTBED_SCREEN=$(BIG_SCREEN) scripts/testbed build/win32/wineprefix-big-screen
DPI144_BED := TESTBED_DPI=144 scripts/testbed build/win32/wineprefix-dpi144
RELOAD_BED := scripts/testbed build/win32/wineprefix-reload
# The load test's cases in three test beds, a third of them in each.
load_third = scripts/testbed build/win32/wineprefix-load$(1) ctest --preset win32 -L '^load$$' -I $(1),,3

.PHONY: setup native win32 test demo dist fuzz bench

setup:
	@scripts/setup

native: setup
	@cmake --preset native >/dev/null
	@cmake --build --preset native -j $(JOBS)

win32: setup
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32 -j $(JOBS)

# First every C and C++ file against .clang-format, the links of
# README.md and docs/, and the pure tests. Then the tests labelled dpi144, in
# their own test bed, with nothing else of make test running: they read the
# screen under a pointer that moves a moment after SetCursorPos, which a
# loaded machine makes late (beside the main run they failed so). Their run
# also lists every test program's cases (ctest writes the lists the later
# runs read) and lets the plug-in write its localisation file, so that no two
# runs write either at once. Then the main Windows run, and beside it,
# reporting after it: the analyser, the brief fuzz run, the check that two
# builds are byte for byte the same, and the tests labelled depth16,
# big_screen, load and reload, each in test beds of their own.
test: native win32
	@scripts/format-check
	@scripts/check-docs
	ctest --preset native -j $(JOBS)
	$(DPI144_BED) ctest --preset win32 -j 4 -L dpi144
	@scripts/alongside scripts/lint "scripts/fuzz $(FUZZ_BRIEF_SECONDS)" scripts/reproducible \
		"$(DEEP16_BED) ctest --preset win32 -j 4 -L depth16" \
		"$(BIG_BED) ctest --preset win32 -L big_screen" \
		"$(call load_third,1)" "$(call load_third,2)" "$(call load_third,3)" \
		"$(RELOAD_BED) ctest --preset win32 -L reload" -- \
		$(BED) ctest --preset win32 -j $(JOBS) -LE 'depth16|big_screen|dpi144|load|reload'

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
# commands on windows up to 7680x4320, on a screen that holds them. The
# tables go to build/bench/results.md as well, and from there into the plots
# of docs/plots (bench/plot.py, with the system's matplotlib) and the tables
# of docs/benchmarks.md (bench/tables.py).
BENCH_RESULTS := build/bench/results.md
bench: setup
	@cmake --preset bench-native >/dev/null
	@cmake --build --preset bench-native -j $(JOBS)
	@cmake --preset bench-win32 >/dev/null
	@cmake --build --preset bench-win32 -j $(JOBS)
	@mkdir -p $(dir $(BENCH_RESULTS))
	@bash -o pipefail -c 'build/bench-native/bench/pixaloom_bench | tee $(BENCH_RESULTS)'
	@bash -o pipefail -c '$(BIG_BED) scripts/wine-run \
		build/bench-win32/bin/pixaloom_bench_win32.exe | tee -a $(BENCH_RESULTS)'
	@bash -o pipefail -c '$(BIG_BED) scripts/wine-run \
		build/bench-win32/bin/pixaloom_bench_spy.exe | tee -a $(BENCH_RESULTS)'
	@bash -o pipefail -c '$(BIG_BED) scripts/wine-run \
		build/bench-win32/bin/pixaloom_bench_image.exe | tee -a $(BENCH_RESULTS)'
	@bash -o pipefail -c '$(BIG_BED) scripts/wine-run \
		build/bench-win32/bin/pixaloom_bench_load.exe | tee -a $(BENCH_RESULTS)'
	@/usr/bin/python3 bench/plot.py $(BENCH_RESULTS) docs/plots
	@/usr/bin/python3 bench/tables.py $(BENCH_RESULTS) docs/benchmarks.md
