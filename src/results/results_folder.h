#pragma once

#include <cstddef>
#include <string_view>

namespace quillabee::results {

// Which files of a folder of results are results files: a name ending in .csv (in any
// capitals), whose text begins with the results header. Only the first line of `start` is
// looked at; a byte-order mark before it is passed over.
bool isResultsFileName(std::string_view name);
bool beginsWithResultsHeader(std::string_view start);

// How many bytes of a file's beginning beginsWithResultsHeader needs at most.
inline constexpr std::size_t kHeaderLookBytes = 4096;

} // namespace quillabee::results
