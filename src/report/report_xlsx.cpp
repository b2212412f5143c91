/*
 * Writes a results table as an .xlsx workbook, with one sheet, a frozen header row and text in
 * every cell. The spreadsheet library writes to a file by name, so makeWorkbook fills a scratch
 * file first; its bytes are then read back and handed to writeFileAtomically for the wanted path.
 * The scratch file goes on every way out of writeResultsXlsx, by exception too. Failures in
 * between are reported against the wanted path, not the scratch file's.
 */
#include "report/report_xlsx.h"

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/bounded_input.h"
#include "platform/file_error.h"
#include "results/results_csv.h"

namespace quillabee::report {

namespace {

using host::FileError;

[[noreturn]] void refuse(const std::string& path, const std::string& reason) {
    throw FileError(host::cannotWrite(path) + ": " + reason, reason);
}

// A file of our own in the temporary folder, removed when this goes.
class ScratchFile {
public:
    ScratchFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillabee-xlsx-XXXXXX").string();
        // mkstemp puts the chosen name into `pattern` itself, so the string must be writable and
        // is copied to path_ only afterwards. The file exists from here on, which keeps the name
        // taken once the descriptor is closed.
        const int descriptor = ::mkstemp(pattern.data());
        if (descriptor < 0) {
            throw FileError("cannot make a temporary file for the spreadsheet: " +
                            std::string(std::strerror(errno)));
        }
        ::close(descriptor);
        path_ = pattern;
    }
    ~ScratchFile() { ::unlink(path_.c_str()); }
    // A copy would remove the same file a second time, perhaps while the first object still needs
    // it.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Closes and frees the workbook when makeWorkbook is left by an exception; on the normal way the
// pointer has been released before.
struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const {
        if (workbook != nullptr) {
            workbook_close(workbook);
        }
    }
};

// The header's columns, as the CSV names them.
std::vector<std::string> columns() {
    std::vector<std::string> names;
    std::string header = results::csvHeader();
    // The header's last two characters are dropped, or they would stick to the last column's name.
    header.resize(header.size() - 2);
    // For "a,b" the first round takes "a" and moves to 2, the second finds no comma and takes "b"
    // up to the end, and 4 is past the size of 3. The <= gives a comma at the very end an empty
    // last name.
    for (std::size_t at = 0; at <= header.size();) {
        const std::size_t end = std::min(header.find(',', at), header.size());
        names.push_back(header.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

// The workbook is written to `file`; `path` serves only to name the wanted file in errors.
void makeWorkbook(const std::string& file, const results::ResultsTable& table, const std::string& path) {
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new(file.c_str()));
    if (!workbook) {
        refuse(path, std::strerror(ENOMEM));
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), "results");
    lxw_format* text = workbook_add_format(workbook.get());
    format_set_num_format(text, "@"); // cells typed into later stay text too
    lxw_format* heading = workbook_add_format(workbook.get());
    format_set_num_format(heading, "@");
    format_set_bold(heading);
    const std::vector<std::string> names = columns();
    const std::array<double, 9> widths = {26, 18, 9, 6, 6, 16, 16, 8, 18};
    for (std::size_t k = 0; k < names.size(); ++k) {
        const auto column = static_cast<lxw_col_t>(k);
        // A column beyond the listed widths gets 12. The text format is set for the whole column,
        // so it also reaches cells below the last row.
        worksheet_set_column(sheet, column, column, k < widths.size() ? widths[k] : 12, text);
        worksheet_write_string(sheet, 0, column, names[k].c_str(), heading);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    // Row 0 holds the headings, so the first result goes to row 1.
    lxw_row_t at = 1;
    for (const results::TableRow& row : table.rows()) {
        // Cells and headings are matched by position alone: the order here must follow that of the
        // header's names, and a new column needs a place in both and in the widths.
        const std::array<std::string, 9> cells = {std::string(table.text(row.endedAt)),
                                                  std::string(table.text(row.name)),
                                                  std::string(results::modeName(row.mode)),
                                                  std::to_string(row.test),
                                                  std::to_string(row.place),
                                                  std::string(table.text(row.word)),
                                                  std::string(table.text(row.typed)),
                                                  row.right ? "right" : "wrong",
                                                  std::string(table.text(row.list))};
        for (std::size_t k = 0; k < cells.size(); ++k) {
            // Numbers are written as strings too, and a typed word such as "=1+1" is stored as
            // text, not as a formula.
            if (worksheet_write_string(sheet, at, static_cast<lxw_col_t>(k), cells[k].c_str(), text) !=
                LXW_NO_ERROR) {
                refuse(path, "more rows than a spreadsheet's sheet holds");
            }
        }
        ++at;
    }
    // The library puts the file together in this call, so errors of the disk show up here. It
    // frees the workbook even when it fails; hence the release, without which the deleter would
    // close it again.
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR) {
        refuse(path, lxw_strerror(closed));
    }
}

} // namespace

void writeResultsXlsx(const std::string& path, const results::ResultsTable& table) {
    const ScratchFile scratch;
    makeWorkbook(scratch.path(), table, path);
    // Opened only now, since the scratch file has no contents before the workbook is closed.
    const host::FileDescriptor made(::open(scratch.path().c_str(), O_RDONLY | O_CLOEXEC));
    if (made.get() < 0) {
        refuse(path, std::strerror(errno));
    }
    host::DescriptorSource source(made.get(), "the spreadsheet");
    std::string bytes;
    try {
        bytes = host::readAtMost(source, 1024 * host::kMegabyte, "the spreadsheet");
    } catch (const host::InputError&) {
        refuse(path, "the spreadsheet is too large");
    }
    // The first write to `path`: a failure in any step above leaves what stood there as it was.
    host::writeFileAtomically(path, bytes);
}

} // namespace quillabee::report
