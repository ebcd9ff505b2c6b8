// Ratios of times measured side by side in one run, printed as a Markdown
// table.
#pragma once

#include <string>
#include <vector>

struct RatioRow {
    std::string name;
    std::vector<double> ratios;  // one per column
};

void PrintRatioTable(const std::string& title, const std::vector<std::string>& columns,
                     const std::vector<RatioRow>& rows);
