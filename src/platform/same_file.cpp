/*
 * Checks the files of one run against each other in pairs and turns the first clash into a line of
 * text. outputOverInput walks the pairs, writesOver judges one pair in one direction, and sameFile
 * settles whether two paths lead to one file. The system's own answer comes first; paths are
 * compared as text only when neither can be looked up.
 */
#include "platform/same_file.h"

#include <sys/stat.h>

#include "text/quoted_input.h"

namespace quillabee::host {

namespace {

namespace fs = std::filesystem;

// A path with its links followed as far as they lead, also to a file not yet made.
fs::path followed(fs::path path) {
    std::error_code error;
    path = fs::absolute(path, error);
    // The bound ends a ring of links such as a -> b -> a, which would otherwise be followed
    // forever.
    for (int links = 0; links < 40 && fs::is_symlink(fs::symlink_status(path, error)); ++links) {
        fs::path target = fs::read_symlink(path, error);
        if (error) {
            break;
        }
        // A relative target counts from the link's own folder: /d/k -> ../e/k becomes /d/../e/k.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    fs::path normal = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : normal;
}

bool isStandardOutput(const FileUse& use) {
    return use.standardOutputOffered && use.path == "-";
}

// Whether `output` writes over the file `other` names.
bool writesOver(const FileUse& output, const FileUse& other) {
    if (sameFile(output.path, other.path)) {
        return true;
    }
    if (!output.writesInFolder) {
        return false;
    }
    const fs::path path(other.path);
    // A bare name such as "k" has no parent, so the current folder stands in for it.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    return output.writesInFolder(path.filename()) && sameFile(output.path, folder);
}

} // namespace

bool sameFile(const fs::path& a, const fs::path& b) {
    struct stat first {};
    struct stat second {};
    const bool firstStands = ::stat(a.c_str(), &first) == 0;
    const bool secondStands = ::stat(b.c_str(), &second) == 0;
    if (firstStands && secondStands) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    // When just one of the two exists they cannot be one file, and the paths are not compared.
    return firstStands == secondStands && followed(a) == followed(b);
}

std::optional<std::string> outputOverInput(std::span<const FileUse> uses) {
    for (std::size_t i = 0; i < uses.size(); ++i) {
        for (std::size_t j = i + 1; j < uses.size(); ++j) {
            const FileUse& later = uses[j];
            const FileUse& earlier = uses[i];
            if (isStandardOutput(earlier) || isStandardOutput(later)) {
                continue;
            }
            // The later use is tried as the writer first, so of two outputs on one file the later
            // option is the one told to move.
            for (auto [output, other] : {std::pair{&later, &earlier}, std::pair{&earlier, &later}}) {
                if (output->writes && writesOver(*output, *other)) {
                    return std::string(output->option) + " " + quotedName(output->path) +
                           " would write over " + std::string(other->option) + " " + quotedName(other->path) +
                           ": give it a file of its own";
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace quillabee::host
