// The load-time localisation of the plug-in's descriptions.
#pragma once

#include "platform/windows_api.h"
#include "plugin/plugin_state.h"

// Points the plug-in description and every command description of `state`
// at localised copies, taken from the INI file beside the module (its own
// base name, ".ini") and kept until the module is unloaded; texts the file
// lacks are added to it.
// Keeps the built-in texts and touches no file when the module's path cannot
// be had, the file's path would not fit its buffer, there is no memory for
// the translations, another load keeps the file's lock for longer than
// kLocalizationLockWaitMs, or the file is larger than
// kMaxLocalizationFileBytes.
void LocalizeDescriptions(HINSTANCE instance, PluginState* state);
