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
        for (double r : row.ratios) std::printf(" %.2f |", r);
        std::printf("\n");
    }
    std::fflush(stdout);
}
