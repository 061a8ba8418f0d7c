// The job as PDF pages through the PDF writer, into a temporary file that is renamed when whole.
#include "console/printer/pdf_file_printer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "console/errors.hpp"
#include "console/pdf/pdf_pages.hpp"

namespace console {

namespace {

// What a new file gets: everything the umask allows of rw-rw-rw-.
mode_t newFileMode() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A write that takes nothing counts as a failure, or the loop could spin forever.
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool isPdfPath(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  std::transform(end.begin(), end.end(), end.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return end == ".pdf";
}

PdfFilePrinter::PdfFilePrinter(std::string path) : path_(std::move(path)) {}

PdfFilePrinter::~PdfFilePrinter() { removeTemporary(); }

// A hidden name beside the file that does not end in .pdf: "folder/.NAME.XXXXXX".
void PdfFilePrinter::makeTemporary() {
  const std::filesystem::path path(path_);
  std::string name = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  // mkostemp replaces the X's inside name itself, so the name is kept only after the call. Being
  // in the same folder lets the later rename replace the target in one step.
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) raise(ErrorCode::deviceUnavailable);
  temporary_ = name;
}

void PdfFilePrinter::removeTemporary() {
  // Descriptor and name are checked separately because finish() may have closed the file while its
  // name still has to be unlinked.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void PdfFilePrinter::open() {
  close();
  makeTemporary();
}

void PdfFilePrinter::write(std::uint8_t byte) { job_ += static_cast<char>(byte); }

void PdfFilePrinter::send(std::string_view& bytes) {
  job_ += bytes;
  bytes = {};
}

void PdfFilePrinter::endSheet() { sheetEnds_.push_back(job_.size()); }

bool PdfFilePrinter::writePdf() {
  std::vector<std::string> sheets;
  std::size_t start = 0;
  for (const std::size_t end : sheetEnds_) {
    sheets.push_back(job_.substr(start, end - start));
    start = end;
  }
  // What follows the last sheet end is a sheet too, possibly an empty one: 100 bytes with ends 40
  // and 100 give pieces of 40, 60 and 0 bytes.
  sheets.push_back(job_.substr(start));
  const PdfInfo info{std::filesystem::path(path_).stem().string(), "Printout", ""};
  try {
    const int fd = fd_;
    // The order matters: mkostemp made the file readable by its owner only, so the mode is
    // widened, and fsync comes before the rename in finish().
    return writeSheetsPdf(sheets, systemPaper(), info,
                          [fd](std::string_view bytes) { return writeAll(fd, bytes); }) &&
           ::fchmod(fd_, newFileMode()) == 0 && ::fsync(fd_) == 0;
  } catch (const PdfFontMissing&) {
    return false;
  }
}

void PdfFilePrinter::finish() {
  // After a failed attempt the temporary file is gone but job_ and sheetEnds_ remain, so another
  // call starts from a fresh file.
  if (fd_ < 0) makeTemporary();
  const bool whole = writePdf();
  // fd_ is cleared first so that removeTemporary() cannot close it twice; close itself can report
  // a late write error.
  const bool closed = ::close(std::exchange(fd_, -1)) == 0;
  if (!whole || !closed || ::rename(temporary_.c_str(), path_.c_str()) != 0) {
    removeTemporary();
    raise(ErrorCode::deviceIoError);
  }
  temporary_.clear();
  job_.clear();
  sheetEnds_.clear();
}

void PdfFilePrinter::close() {
  removeTemporary();
  job_.clear();
  sheetEnds_.clear();
}

}  // namespace console
