#pragma once

#include <string_view>

namespace quillabee::results {

// What a spreadsheet does to a results file opened and saved again: it takes some texts for
// numbers, dates or truth values and writes them back its own way (0012 as 12, 1e5 as 100000
// or 1.00E+05, 3/4 as 03/04/27, true as TRUE). A name, word, answer or list that a spreadsheet
// may take so is written with the text mark ' before it, which keeps it text there.
bool mayBeTakenForNumber(std::string_view field);

// A field without the text mark that has the shape of a spreadsheet's number, date, time or
// truth value: one Quillabee would have written with the mark, so a spreadsheet changed it.
bool looksSpreadsheetMade(std::string_view field);

// Whether a row's result agrees with its word and answer under the rule that judged it: an
// answer judged right is its word (capitals aside when `capitalsFree`), one judged wrong is not.
bool resultAgrees(std::string_view word, std::string_view typed, bool right, bool capitalsFree);

} // namespace quillabee::results
