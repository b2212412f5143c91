#pragma once

#include <string>

#include "results/results_table.h"

namespace quillabee::report {

// The rows of `table` as a spreadsheet (.xlsx) at `path`, one sheet with the results file's
// columns, every cell a text cell: a spreadsheet shows 3/4, 0012, 1e5, TRUE and =1+1 as they
// were typed, and keeps them text when they are edited. Whole or not at all, as every written
// file. Throws host::FileError naming `path`.
void writeResultsXlsx(const std::string& path, const results::ResultsTable& table);

} // namespace quillabee::report
