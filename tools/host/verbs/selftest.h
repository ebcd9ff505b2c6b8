// PixaloomConsole selftest: what the plug-in reads on this system, set
// beside the screen. It opens in its own process, one at a time, on top of
// every other window and uncovered, one window of each kind a script meets
// (a plain window, a framed window with a menu, a bordered EDIT, a LISTBOX,
// a dialog with buttons, a layered window, a window of each DPI awareness the
// system offers), asks the plug-in's GetPixelColor for sample points of
// each, as a host does, and compares each answer with the screen's pixel
// there; with PixaloomImage.dll loaded, FindImage too, of a square of the
// screen's pixels, against the place the screen shows it. Under Wine the
// differences it is known for are named as such.
#pragma once

#include <ostream>

#include "tools/host/plugin_host.h"

// A table a kind, a row a sample point ("match", "differs", "differs, as
// Wine does: ...", or "not compared: ..."), then one verdict line. kOk when
// every compared row matches or differs as Wine is known to,
// kDiffersFromScreen otherwise, kCaptureFailed when no window could be opened.
int RunSelftest(const PluginModules& plugins, std::ostream& out);
