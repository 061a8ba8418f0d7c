// The batch: records are read in chunks; each chunk is computed on its own (on a worker thread when
// there are several) and written in input order. At most two chunks per worker are in flight.
#include "loantab/command/batch.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "console/errors.hpp"
#include "console/exit_status.hpp"
#include "loantab/command/loan_csv.hpp"
#include "loantab/command/schedule_options.hpp"
#include "loantab/command/schedule_text.hpp"
#include "loantab/command/terms_text.hpp"

namespace loantab {

namespace {

// A chunk is sized to give about this much output, from the output per line so far: long loans
// come a dozen to a chunk, short ones some hundreds, and a thread's hand-off costs little beside
// its work either way.
constexpr std::size_t kChunkOutputBytes = 256 * 1024;
constexpr std::size_t kFirstChunkLines = 16;
constexpr std::size_t kMostChunkLines = 4096;
constexpr auto kProgressInterval = std::chrono::milliseconds(250);

struct ChunkResult {
  std::string out;
  std::vector<std::string> faults;  // "line N: ...", in line order
  std::size_t loans = 0;
};

// Appends the record's schedule to the chunk's output, or its fault to the chunk's faults.
void computeRecord(const CsvRecord& record, const LoanColumns& columns, const BatchOptions& options,
                   ChunkResult& result) {
  const std::string where = "line " + std::to_string(record.number) + ": ";
  if (!record.fault.empty()) return result.faults.push_back(where + record.fault);
  const auto texts = loanTexts(record, columns);
  if (std::holds_alternative<std::monostate>(texts)) return;
  if (const auto* refusal = std::get_if<std::string>(&texts)) {
    return result.faults.push_back(where + *refusal);
  }
  const auto terms = termsFromTexts(std::get<TermTexts>(texts));
  if (const auto* refusal = std::get_if<std::string>(&terms)) {
    return result.faults.push_back(where + *refusal);
  }
  ScheduleChoice choice;
  if (options.exact) {
    auto exact = exactTermsFromTexts(std::get<TermTexts>(texts));
    if (const auto* refusal = std::get_if<std::string>(&exact)) {
      return result.faults.push_back(where + *refusal);
    }
    choice.exact = std::get<ExactTerms>(exact);
  }
  const std::size_t start = result.out.size();
  try {
    const LoanTerms& taken = std::get<LoanTerms>(terms);
    const LedgerMaker ledger = ledgerMaker(choice);
    if (options.format == BatchFormat::csv) {
      appendCsvRows(result.out, taken, record.number, ledger);
    } else {
      appendJsonSchedule(result.out, taken, record.number, ledger);
    }
  } catch (const console::ConsoleError& error) {
    result.out.resize(start);  // the rows before the fault are not written
    result.faults.push_back(where + console::errorMessage(error.code()));
  }
}

// The chunk's result in `result`, which is emptied first: one result used again keeps the room
// its text took, so the heap does not shrink and grow again with every chunk.
void computeChunk(const std::vector<CsvRecord>& records, const LoanColumns& columns,
                  const BatchOptions& options, ChunkResult& result) {
  result.out.clear();
  result.faults.clear();
  for (const CsvRecord& record : records) computeRecord(record, columns, options, result);
  result.loans = records.size();
}

// Worker threads taking tasks in the order they were given.
class WorkerPool {
 public:
  explicit WorkerPool(unsigned workers) {
    for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
  }
  ~WorkerPool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  std::future<ChunkResult> submit(std::function<ChunkResult()> job) {
    std::packaged_task<ChunkResult()> task(std::move(job));
    std::future<ChunkResult> future = task.get_future();
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    ready_.notify_one();
    return future;
  }

 private:
  void work() {
    for (;;) {
      std::packaged_task<ChunkResult()> task;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::packaged_task<ChunkResult()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// Writes the chunks in order, the faults on err, and the progress line when it is wanted.
class BatchWriter {
 public:
  BatchWriter(std::ostream& out, std::ostream& err, const BatchOptions& options,
              const LoanCsvReader& reader)
      : out_(out), err_(err), options_(options), reader_(reader) {}

  void write(const ChunkResult& chunk) {
    out_ << chunk.out;
    if (!chunk.faults.empty()) {
      clearProgress();
      for (const std::string& fault : chunk.faults) err_ << "loantab: " << fault << "\n";
      anyBad_ = true;
    }
    loans_ += chunk.loans;
    showProgress();
  }
  void flush() {
    out_.flush();
    err_.flush();
  }
  void flushAndClearProgress() {
    out_.flush();
    clearProgress();
  }
  bool anyBad() const { return anyBad_; }

 private:
  void showProgress() {
    if (!options_.progress || options_.inputBytes == 0) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastShown_ < kProgressInterval) return;
    lastShown_ = now;
    const auto percent = reader_.bytesRead() * 100 / options_.inputBytes;
    const std::string text =
        "\rloantab: " + std::to_string(percent) + "% read, " + std::to_string(loans_) + " loans";
    shownWidth_ = text.size() - 1;
    err_ << text << std::flush;
  }
  void clearProgress() {
    if (shownWidth_ == 0) return;
    err_ << "\r" << std::string(shownWidth_, ' ') << "\r" << std::flush;
    shownWidth_ = 0;
  }

  std::ostream& out_;
  std::ostream& err_;
  const BatchOptions& options_;
  const LoanCsvReader& reader_;
  bool anyBad_ = false;
  std::size_t loans_ = 0;
  std::size_t shownWidth_ = 0;
  std::chrono::steady_clock::time_point lastShown_{};
};

// The records of the next chunk, as many as give about kChunkOutputBytes at the output per line
// written so far; fewer when the reader is left skipping a refused record, so that the refusal
// is written before a skip that may not end.
class ChunkReader {
 public:
  explicit ChunkReader(LoanCsvReader& reader) : reader_(reader) {}

  std::vector<CsvRecord> next() {
    const std::size_t want =
        outputBytes_ == 0 ? kFirstChunkLines
                          : std::clamp<std::size_t>(kChunkOutputBytes * lines_ / outputBytes_, 1,
                                                    kMostChunkLines);
    std::vector<CsvRecord> records;
    for (std::optional<CsvRecord> record; records.size() < want && (record = reader_.next());) {
      records.push_back(std::move(*record));
      if (reader_.skipping()) break;
    }
    return records;
  }
  void written(const ChunkResult& result) {
    lines_ += result.loans;
    outputBytes_ += result.out.size();
  }

 private:
  LoanCsvReader& reader_;
  std::size_t lines_ = 0;
  std::size_t outputBytes_ = 0;
};

// The columns of the header, or nothing when it was refused on err.
std::optional<LoanColumns> readHeader(LoanCsvReader& reader, std::ostream& err) {
  const std::optional<CsvRecord> header = reader.nextRecord();
  std::variant<LoanColumns, std::string> columns = "no header line: the input is empty";
  if (header) columns = loanColumns(*header);
  if (const auto* refusal = std::get_if<std::string>(&columns)) {
    err << "loantab: line 1: " << *refusal << "\n";
    return std::nullopt;
  }
  return std::get<LoanColumns>(columns);
}

}  // namespace

int runBatch(std::istream& in, std::ostream& out, std::ostream& err, const BatchOptions& options) {
  LoanCsvReader reader(in);
  const std::optional<LoanColumns> columns = readHeader(reader, err);
  if (!columns) return console::kUsageStatus;
  if (options.format == BatchFormat::csv) out << csvHeader(true);
  BatchWriter writer(out, err, options, reader);
  ChunkReader chunks(reader);
  if (options.jobs <= 1) {
    ChunkResult result;
    for (std::vector<CsvRecord> records; !(records = chunks.next()).empty();) {
      computeChunk(records, *columns, options, result);
      writer.write(result);
      chunks.written(result);
      if (reader.skipping()) writer.flush();
    }
  } else {
    WorkerPool pool(options.jobs);
    std::deque<std::future<ChunkResult>> inFlight;
    std::vector<ChunkResult> spare;  // written results, whose room the next chunks use again
    const auto writeFirst = [&] {
      ChunkResult result = inFlight.front().get();
      inFlight.pop_front();
      writer.write(result);
      chunks.written(result);
      spare.push_back(std::move(result));
    };
    for (std::vector<CsvRecord> records; !(records = chunks.next()).empty();) {
      ChunkResult result;
      if (!spare.empty()) {
        result = std::move(spare.back());
        spare.pop_back();
      }
      inFlight.push_back(pool.submit(
          [chunk = std::move(records), &columns, &options, result = std::move(result)]() mutable {
            computeChunk(chunk, *columns, options, result);
            return std::move(result);
          }));
      while (inFlight.size() >= 2 * options.jobs) writeFirst();
      if (reader.skipping()) {
        while (!inFlight.empty()) writeFirst();
        writer.flush();
      }
    }
    while (!inFlight.empty()) writeFirst();
  }
  writer.flushAndClearProgress();
  return writer.anyBad() ? console::kFiguresFailedStatus : 0;
}

}  // namespace loantab
