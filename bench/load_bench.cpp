// What a host's load of Pixaloom.dll costs beside a translator's INI file of
// the usual few lines, of the largest size read (kMaxLocalizationFileBytes)
// and of a megabyte, every entry in place (the file is only read): copies of
// the module, one in a folder for each file, loaded and unloaded in turns.
// Under the loader lock a larger file must cost no more than a few
// milliseconds more; beyond the bound it is not read.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/beside_the_program.h"
#include "bench/interleaved_timing.h"
#include "bench/ratio_table.h"
#include "tools/host/plugin_host.h"

namespace {

// Notes to about `bytes` in all before `language`.
std::string IniOf(size_t bytes, const std::string& language) {
    std::string file = "[notes]\r\n";
    for (int line = 0; file.size() + 100 + language.size() < bytes; ++line)
        file += "note" + std::to_string(line) + "=" + std::string(90, 'n') + "\r\n";
    return file + language;
}

void Load(const std::string& dll) {
    LoadedPlugin plugin;
    std::string message;
    LoadPlugin(dll.c_str(), &plugin, &message);  // unloaded again as it goes
}

// A copy of the module in `folder`, beside an INI of about `bytes` whose
// section holds every entry: the module's first load there writes them.
std::string ModuleBeside(const std::string& folder, size_t bytes) {
    const std::string bin = BesideTheProgram("");
    CreateDirectoryA((bin + folder).c_str(), nullptr);
    const std::string dll = bin + folder + "\\Pixaloom.dll";
    const std::string ini = bin + folder + "\\Pixaloom.ini";
    CopyFileA((bin + "Pixaloom.dll").c_str(), dll.c_str(), FALSE);
    DeleteFileA(ini.c_str());
    Load(dll);
    std::ifstream in(ini, std::ios::binary);
    const std::string language((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    in.close();
    std::ofstream(ini, std::ios::binary | std::ios::trunc) << IniOf(bytes, language);
    return dll;
}

}  // namespace

int main() {
    const struct {
        const char* name;
        size_t bytes;
    } files[] = {{"small INI", 0}, {"64 KiB INI", 64 * 1024}, {"1 MiB INI", 1024 * 1024}};
    // Each load beside a file the process has not read lately: under Wine
    // the profile functions keep the last ten files read, parsed, while
    // their time of last writing stays. So each job takes its turns in
    // kCopies folders of its own.
    constexpr int kCopies = 12;
    std::vector<std::function<void()>> jobs;
    for (const auto& f : files) {
        std::vector<std::string> dlls;
        for (int copy = 0; copy < kCopies; ++copy)
            dlls.push_back(ModuleBeside(
                "load-bench-" + std::to_string(f.bytes) + "-" + std::to_string(copy), f.bytes));
        jobs.push_back([dlls, next = size_t{0}]() mutable {
            Load(dlls[next]);
            next = (next + 1) % dlls.size();
        });
    }
    const RoundTimes times = TimeRounds(jobs, 15, 0.1);
    std::vector<RatioRow> rows;
    for (size_t i = 1; i < jobs.size(); ++i) {
        rows.push_back({files[i].name, {MedianOf(times, [i](const std::vector<double>& t) {
                            return t[i] / t[0];
                        })}});
    }
    std::printf(
        "\nA load beside the small INI: %.2f ms (median of the rounds of the table below).\n",
        1000 * MedianOf(times, [](const std::vector<double>& t) { return t[0]; }));
    PrintRatioTable("Loading Pixaloom.dll beside its INI file, 32-bit under Wine", {"/ small INI"},
                    rows);
    return 0;
}
