#include "host/headless/dump_writer.h"

#include <algorithm>
#include <cstdio>

#include "platform/atomic_file.h"
#include "text/quoted_input.h"

namespace quillabee::host {

void writeTextFile(const std::filesystem::path& path, std::string_view content) {
    writeFileAtomically(path, content);
}

bool isDumpName(const std::filesystem::path& name) {
    // Only the last extension is cut off: 0001.txt passes, but 00001.txt has five digits and
    // 0001.txt.bak ends in .bak.
    const std::string stem = name.stem().string();
    return (name.extension() == ".txt" || name.extension() == ".png") && stem.size() == 4 &&
           std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
}

DumpWriter::DumpWriter(std::filesystem::path directory) : directory_(std::move(directory)) {
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    if (error || !std::filesystem::is_directory(directory_)) {
        throw FileError("cannot create the dump directory " + quotedName(directory_.string()));
    }
    // Dumps of an earlier, longer run would stand after this run's last one as if they
    // belonged to it.
    for (std::filesystem::directory_iterator entry(directory_, error), end; !error && entry != end;
         entry.increment(error)) {
        if (isDumpName(entry->path().filename())) {
            throw FileError("the dump directory " + quotedName(directory_.string()) +
                            " already holds dumps (" + entry->path().filename().string() +
                            "); give an empty or new one");
        }
    }
    if (error) {
        throw FileError("cannot read the dump directory " + quotedName(directory_.string()));
    }
}

void DumpWriter::write(const Frame& frame, std::string_view what, double secondsSinceMidnight) {
    if (count_ == kMostDumps) {
        throw FileError("cannot write more than " + std::to_string(kMostDumps) +
                        " dumps (0001 to 9999) into " + quotedName(directory_.string()));
    }
    char name[16];
    std::snprintf(name, sizeof name, "%04d", count_ + 1);
    // A game's dumps are one batch: put on the disk together at the end (sync), not a file at
    // a time, which would be most of a dumped run's time.
    writeFileAtomically(directory_ / (std::string(name) + ".txt"),
                        dumpText(frame, what, secondsSinceMidnight), StandardOutput::Refused,
                        Durability::InBatch);
    AtomicFile picture(directory_ / (std::string(name) + ".png"), StandardOutput::Refused,
                       Durability::InBatch);
    writePng(picture, frame);
    picture.commit();
    ++count_;
    synced_ = false;
}

void DumpWriter::sync() {
    if (!synced_) {
        syncFolder(directory_);
        synced_ = true;
    }
}

DumpWriter::~DumpWriter() {
    // A run that ends by a signal or a failed write still puts what it dumped on the disk; a
    // failure here is past telling.
    try {
        sync();
    } catch (const FileError&) {
    }
}

} // namespace quillabee::host
