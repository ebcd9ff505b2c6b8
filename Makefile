# Every target installs what is missing first (scripts/setup), so a fresh
# Debian 12 machine needs nothing but these commands.
BED := scripts/testbed build/win32/wineprefix
JOBS ?= $(shell nproc)

.PHONY: setup native win32 test demo dist

setup:
	@scripts/setup

native: setup
	@cmake --preset native >/dev/null
	@cmake --build --preset native -j $(JOBS)

win32: setup
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32 -j $(JOBS)

test: native win32
	ctest --preset native -j $(JOBS)
	$(BED) ctest --preset win32 -j $(JOBS)

demo: win32
	@mkdir -p build/demo
	@$(BED) scripts/wine-run build/win32/bin/PixaloomDemo.exe build/demo

dist: win32
	@cmake --build --preset win32 --target dist
