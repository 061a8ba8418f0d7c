// The two forms: AMOUNT RATE MONTHS FIRST-PAYMENT as print, CSV or JSON, and --batch FILE.
#include "loantab/command/command.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <variant>

#include "console/errors.hpp"
#include "console/exit_status.hpp"
#include "console/pdf/paper.hpp"
#include "loantab/command/batch.hpp"
#include "loantab/command/compare.hpp"
#include "loantab/command/schedule_options.hpp"
#include "loantab/command/schedule_pdf.hpp"
#include "loantab/command/schedule_text.hpp"
#include "loantab/command/terms_text.hpp"

namespace loantab {

using console::Arguments;
using console::CommandIo;

namespace {

// Top of the range that --jobs accepts; the refusal message quotes it as well. runBatchFile lets
// through at most four digits before it compares with this limit, so a limit of five digits would
// need that length check widened too.
constexpr unsigned kMaxJobs = 1024;

// Formats the message with the program's own command line text and prints just the error part of
// the result. Callers return its status directly, so a wrong combination of options ends the run
// at that point.
int usage(CommandIo& io, const std::string& message) {
  io.err << console::usageError(commandLine(), message).err;
  return console::kUsageStatus;
}

// The printer's own bytes only where the output is a device that is not a terminal (a printer
// port); a terminal, a pipe or a file gets the same text as UTF-8 with LF line ends.
bool printerBytesByDefault(console::OutputKind kind) { return kind == console::OutputKind::device; }

// Streams the PDF to standard output through a callback as the schedule writer produces it. The
// ledger maker comes from runOne, so extras and exact cents reach the PDF just as they reach the
// other forms.
int writePdf(const Arguments& arguments, const LoanTerms& terms, const LedgerMaker& ledger,
             CommandIo& io) {
  // Checked before any figure is computed, so that no binary bytes reach the screen.
  if (io.outKind == console::OutputKind::terminal) {
    return usage(io, "a PDF is not for the terminal: send it to a file or a pipe");
  }
  const std::optional<std::string> paperName = arguments.option("paper");
  // The result of paperNamed is dereferenced without a test. That relies on the a4|letter list in
  // commandLine having been enforced before this point; a paper added to that list must also be
  // known to paperNamed.
  const console::Paper paper =
      paperName ? *console::paperNamed(*paperName) : console::systemPaper();
  const bool written = writeSchedulePdf(
      terms, paper, arguments.option("chart").has_value(),
      [&](std::string_view bytes) {
        io.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // The stream's state after each write is the callback's answer, which is how the PDF
        // writer learns that the output has failed.
        return static_cast<bool>(io.out);
      },
      ledger);
  // A failed write of standard output is reported where every form's output is checked.
  if (!written && io.out) io.err << "loantab: the PDF could not be made\n";
  return written ? 0 : console::kWriteFailedStatus;
}

// A refused figure or option: named on stderr, status 2.
int refuse(CommandIo& io, const std::string& refusal) {
  io.err << "loantab: " << refusal << "\n";
  return console::kUsageStatus;
}

// The plain schedule against the one with extras, or else the legacy cents against exact cents.
int runCompare(const Arguments& arguments, CommandIo& io, const TermTexts& texts,
               const LoanTerms& terms, const ScheduleChoice& chosen) {
  ComparedSide first{"plain", ledgerMaker(withoutExtras(chosen))};
  ComparedSide second{"what_if", ledgerMaker(chosen)};
  // Without extras there is no what-if to show, so both sides are replaced: the legacy ledger
  // against an exact one with an empty plan. The exact terms are read again from the typed texts,
  // because the parsed terms serve the single-precision arithmetic, and a rate such as 7.1 has no
  // exact binary form.
  if (!hasExtras(chosen.plan)) {
    auto exact = exactTermsFromTexts(texts);
    if (const auto* refusal = std::get_if<std::string>(&exact)) return refuse(io, *refusal);
    first = {"legacy", legacyLedger};
    second = {"exact", ledgerMaker({std::get<ExactTerms>(exact), {}})};
  }
  const std::string format = arguments.option("format").value_or("print");
  if (format == "csv") {
    io.out << compareCsv(terms, first, second);
  } else if (format == "json") {
    io.out << compareJson(terms, first, second);
  } else {
    std::string text = compareText(terms, first, second);
    // Only the line ends change here: each LF becomes CR LF, so "A\n" goes out as "A\r\n". An
    // absent option never equals "cp437", so without --encoding the text keeps its LF.
    if (arguments.option("encoding") == "cp437") {
      std::string crlf;
      for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
      text = crlf;
    }
    io.out << text;
  }
  return 0;
}

// Settles conflicts between options first, then the four figures, then the choice of arithmetic
// and extras, and writes nothing until all of them are accepted. A refusal therefore leaves
// standard output empty. Any format other than pdf, csv or json falls through to the printed
// pages.
int runOne(const Arguments& arguments, CommandIo& io) {
  const std::string format = arguments.option("format").value_or("print");
  for (const char* pdfOnly : {"paper", "chart"}) {
    if (format != "pdf" && arguments.option(pdfOnly))
      return usage(io, std::string("option --") + pdfOnly + " goes only with --format pdf");
  }
  if (format == "pdf" && arguments.option("encoding"))
    return usage(io, "option --encoding does not go with --format pdf");
  if (format == "pdf" && arguments.option("compare"))
    return usage(io, "option --compare does not go with --format pdf");
  const auto& operands = arguments.operands;
  // The operands are indexed without a count check, so this may run only for the form that names
  // four of them. The texts are kept beside the parsed terms because scheduleChoice and runCompare
  // need them as typed.
  const TermTexts texts = {operands[0], operands[1], operands[2], operands[3]};
  const auto terms = termsFromTexts(texts);
  if (const auto* refusal = std::get_if<std::string>(&terms)) return refuse(io, *refusal);
  const LoanTerms& taken = std::get<LoanTerms>(terms);
  const auto choice = scheduleChoice(arguments, texts, taken);
  if (const auto* refusal = std::get_if<std::string>(&choice)) return refuse(io, *refusal);
  const ScheduleChoice& chosen = std::get<ScheduleChoice>(choice);
  // Comes before the formats are told apart, because runCompare has its own print, CSV and JSON
  // output. PDF with --compare has already been refused above.
  if (arguments.option("compare")) return runCompare(arguments, io, texts, taken, chosen);
  const LedgerMaker ledger = ledgerMaker(chosen);
  if (format == "pdf") return writePdf(arguments, taken, ledger, io);
  if (format == "csv") {
    io.out << csvHeader(false, hasExtras(chosen.plan)) << csvRows(taken, {}, ledger);
  } else if (format == "json") {
    io.out << jsonSchedule(taken, {}, ledger);
  } else {
    const std::string encoding =
        arguments.option("encoding").value_or(printerBytesByDefault(io.outKind) ? "cp437" : "utf8");
    // The pages are always made as printer bytes and converted to UTF-8 afterwards, so both
    // encodings come from the same layout.
    const std::string bytes = printedBytes(taken, ledger);
    io.out << (encoding == "cp437" ? bytes : printedUtf8(bytes));
  }
  return 0;
}

// Turns the options into BatchOptions, opens the input and hands over to runBatch, whose status
// becomes the exit status. A bad --jobs value or an unreadable file is reported before any record
// is read.
int runBatchFile(const Arguments& arguments, CommandIo& io) {
  BatchOptions options;
  const std::string format = arguments.option("format").value_or("csv");
  options.format = format == "json" ? BatchFormat::json : BatchFormat::csv;
  options.exact = arguments.option("arith") == "exact";
  if (const auto jobs = arguments.option("jobs")) {
    // The length test comes before std::stoul, so the conversion can neither throw nor overflow:
    // "" and "-1" fail here, while "2000" passes and is then refused by the limit.
    const bool digits = !jobs->empty() && jobs->size() <= 4 &&
                        jobs->find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoul(*jobs) > kMaxJobs) {
      return usage(io, "option --jobs takes a whole number from 0 to " + std::to_string(kMaxJobs) +
                           ", not " + console::quotedArgument(*jobs));
    }
    options.jobs = static_cast<unsigned>(std::stoul(*jobs));
    // hardware_concurrency may return 0 when the number of cores is unknown; the max keeps at
    // least one thread.
    if (options.jobs == 0) options.jobs = std::max(1u, std::thread::hardware_concurrency());
  }
  const std::string path = arguments.option("batch").value_or("-");
  // Standard input has no size known in advance, so progress stays off and inputBytes stays 0.
  if (path == "-") return runBatch(std::cin, io.out, io.err, options);

  std::error_code error;
  // On some systems a directory can be opened as a file and fails only when read, so it is turned
  // away here with a clear message. An error that is_directory itself reports stays in error, and
  // the open is then skipped.
  if (std::filesystem::is_directory(path, error))
    error = std::make_error_code(std::errc::is_a_directory);
  std::ifstream file;
  if (!error) {
    // Binary mode leaves line ends untranslated, so the bytes read agree with the file size that
    // progress is measured against.
    file.open(path, std::ios::binary);
    if (!file) error = std::error_code(errno, std::generic_category());
  }
  if (error) {
    io.err << "loantab: cannot read " << console::quotedArgument(path) << ": " << error.message()
           << "\n";
    return console::kUsageStatus;
  }
  const auto size = std::filesystem::file_size(path, error);
  // A size that cannot be had, as with a named pipe, does not stop the batch: it goes on with 0,
  // which stands for unknown.
  options.inputBytes = error ? 0 : size;
  options.progress = io.errIsTerminal;
  return runBatch(file, io.out, io.err, options);
}

}  // namespace

const console::ProgramText& commandLine() {
  // Built once on the first call and kept until the program ends, so the returned reference stays
  // valid. The option names must match the strings that runOne, runCompare and runBatchFile ask
  // for. The third member is true where the value comes from a fixed list of words. The batch form
  // narrows format to csv|json, which matters because runBatchFile treats anything but json as
  // CSV.
  static const console::ProgramText text{
      "loantab",
      "Shows the amortization schedule of a fixed-rate loan on the screen, or prints it\n"
      "in numbered pages on the printer named by the LPT1 environment variable.\n",
      {
          {"format", "print|csv|json|pdf", true,
           "the printer's pages (default), CSV or JSON rows, or a PDF page per sheet"},
          {"encoding", "cp437|utf8", true,
           "print: printer bytes with CR LF, or UTF-8 with LF (default)"},
          {"paper", "a4|letter", true, "pdf: the paper (default: the system's paper size)"},
          {"chart", "", false, "pdf: a last page with the balance and each year's payments"},
          {"batch", "FILE|-", false, "a CSV of loans with a header line; - reads standard input"},
          {"jobs", "N", false, "batch: N threads (default 1; 0: one per core)"},
          {"arith", "legacy|exact", true,
           "the program's single-precision cents (default), or exact cents"},
          {"extra", "AMOUNT[@FROM[-TO]]", false,
           "an extra payment to principal every month, or in payments FROM to TO", true},
          {"lump", "AMOUNT@MON YEAR", false, "an extra payment to principal in that month", true},
          {"compare", "", false,
           "legacy and exact cents side by side, or the schedule without and with extras"},
      },
      {
          {"",
           {"AMOUNT", "RATE", "MONTHS", "FIRST-PAYMENT"},
           {"format", "encoding", "paper", "chart", "arith", "extra", "lump", "compare"}},
          {"batch", {}, {"batch", "format", "jobs", "arith"}, {{"format", "csv|json"}}},
      },
      "With AMOUNT RATE MONTHS FIRST-PAYMENT, typed as at the prompts (150000 7.5 360\n"
      "'JUL 1995'), the schedule goes to standard output with no terminal; a refused\n"
      "figure is named on standard error with the prompt's message (status 2).\n"
      "With --format pdf the printout comes as a PDF, a page per sheet, to a file or a\n"
      "pipe: loantab --format pdf --chart 150000 7.5 360 'JUL 1995' > schedule.pdf\n"
      "With --batch, the first line of FILE names the columns amount, rate, months and\n"
      "first (any order; other columns ignored), else nothing is written (status 2);\n"
      "each later line gives its schedule's rows after the line number (CSV, the\n"
      "default, or JSON lines); a bad line is named on standard error and skipped\n"
      "(status 1).\n"
      "--arith exact figures a ledger in exact cents; --extra and --lump (each may be\n"
      "repeated) pay extra to principal and show what that saves; --compare shows two\n"
      "schedules side by side with their differences.\n"};
  return text;
}

// Needs arguments.form to be set. A ConsoleError from either form becomes one line on standard
// error and its own status; rows already written to the output stay there.
int runCommand(const Arguments& arguments, CommandIo& io) {
  try {
    return arguments.form->key == "batch" ? runBatchFile(arguments, io) : runOne(arguments, io);
  } catch (const console::ConsoleError& error) {
    io.err << "loantab: " << console::errorMessage(error.code()) << "\n";
    return console::kFiguresFailedStatus;
  }
}

}  // namespace loantab
