// A printer that is a PDF file (LPT1 names a path ending in .pdf): the job is kept as it is
// printed and, at its end, laid out a page per sheet on the system's paper and written to a
// temporary file in the same folder, which then takes the file's name. The file is either the
// whole printout or what it was before; a job that is not finished leaves nothing behind.
#pragma once

#include <string>
#include <vector>

#include "console/printer_port.hpp"

namespace console {

/// True for a path whose name ends in ".pdf", in any case.
bool isPdfPath(const std::string& path);

class PdfFilePrinter : public PrinterPort {
 public:
  explicit PdfFilePrinter(std::string path);
  ~PdfFilePrinter() override;
  PdfFilePrinter(const PdfFilePrinter&) = delete;
  PdfFilePrinter& operator=(const PdfFilePrinter&) = delete;

  /// Starts a job; 68 when no file can be made in the path's folder (it is missing, or not
  /// writable).
  void open() override;
  /// Kept for the end of the job: never fails.
  void write(std::uint8_t byte) override;
  void send(std::string_view& bytes) override;
  void endSheet() override;
  /// Writes the PDF and gives it the file's name; 57 when it cannot be written whole (a full
  /// disk) or renamed, and the file keeps what it had; a later call tries again. 68 when the
  /// folder has gone.
  void finish() override;
  /// Drops the job and its unfinished temporary file.
  void close() override;

 private:
  void makeTemporary();
  void removeTemporary();
  bool writePdf();

  std::string path_;
  std::string temporary_;  // empty when there is none
  int fd_ = -1;
  std::string job_;
  std::vector<std::size_t> sheetEnds_;
};

}  // namespace console
