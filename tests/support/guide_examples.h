// Runs the guides' examples through the console's own code against the real
// plug-in, and reports each example that gives other results than the guide
// shows as a test failure naming the guide's line.
#pragma once

#include <map>
#include <string>

#include "tests/support/guide_text.h"
#include "tools/host/plugin_host.h"

struct GuideRun {
    std::string guide;  // file name, for failure messages
    std::string markdown;
    std::string plugin;                                // the DLL that "PixaloomConsole" lines load
    std::map<std::string, std::string> substitutions;  // e.g. "<h>" -> handle
    std::string setting = "";                          // which console blocks run: those tagged so
    unsigned codePage = 0;  // of the plug-in's texts; 0: the ANSI code page
};

// The guide file as the build copies it beside the test programs.
std::string ReadGuide(const std::string& name);

// "```text calls" blocks: each line "NAME(ARGS) = RESULT" is one call.
// Returns the names of the commands called.
std::map<std::string, int> CheckCallExamples(const GuideRun& run, const PluginExports& plugin);

// In the order of the guide: "```text script FILE" blocks are written to
// FILE, and "```text console SETTING" blocks of the run's setting (none
// when it is empty) run: lines "> PixaloomConsole ARGS", optionally ending
// in "< FILE" for the standard input, each followed by the output it gives.
// Returns the number of console blocks run.
int CheckConsoleExamples(const GuideRun& run);

// A block's text as the plug-in would have it: substituted, in the run's
// code page. Fails the test when a character has no place in it.
std::string BlockText(const GuideRun& run, const FencedBlock& block);
