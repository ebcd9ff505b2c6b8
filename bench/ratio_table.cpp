#include "bench/ratio_table.h"

#include <cstdio>

void PrintRatioTable(const std::string& title, const std::vector<std::string>& columns,
                     const std::vector<RatioRow>& rows) {
    std::printf("\n%s\n\n| case |", title.c_str());
    for (const std::string& c : columns) std::printf(" %s |", c.c_str());
    std::printf("\n|---|");
    for (size_t i = 0; i < columns.size(); ++i) std::printf("---:|");
    std::printf("\n");
    for (const RatioRow& row : rows) {
        std::printf("| %s |", row.name.c_str());
        // Two decimals, three below a tenth, where a small call's share of a
        // large window's painting would read 0.00; a zero (no aim) as 0.00.
        for (double r : row.ratios) std::printf(r != 0 && r < 0.1 ? " %.3f |" : " %.2f |", r);
        std::printf("\n");
    }
    std::fflush(stdout);
}
