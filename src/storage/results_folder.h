#pragma once

#include <string>
#include <vector>

namespace quillabee::storage {

// A folder of results: the files directly in it (not in folders inside it) that are results
// files (results_folder.h in results/), sorted by name so that a report of the folder is the
// same each time. `passedOver` gets the .csv files that were not taken, with why.
struct FolderOfResults {
    std::vector<std::string> files;
    std::vector<std::string> passedOver;
};

// Throws results::ResultsFileError naming the folder when it cannot be read.
FolderOfResults resultsFilesIn(const std::string& folder);

// Each argument that is a folder replaced by its results files, the others kept as given.
// A folder that holds no results file is refused: results::ResultsFileError naming it.
std::vector<std::string> resultsFilesOf(const std::vector<std::string>& arguments,
                                        std::vector<std::string>& passedOver);

} // namespace quillabee::storage
