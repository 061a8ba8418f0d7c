// Both schedules are figured as the CSV and JSON forms figure them, then compared figure by figure
// in whole cents.
#include "loantab/command/compare.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <optional>
#include <vector>

#include "console/command_line/data_text.hpp"
#include "console/exact/cents.hpp"
#include "loantab/command/figures.hpp"
#include "loantab/command/schedule_text.hpp"

namespace loantab {

using console::exact::Cents;

namespace {

// The figures compared: every amount of a row, from its payment on.
constexpr std::size_t kFirstAmount = 3;

// A row's figures as texts, in the order of kRowColumns.
struct RowFigures {
  // The accessors below rely on fixed positions in kRowColumns: 0 to 2 for the number and date, 3
  // for the payment, 7 for the balance. Moving a column there silently changes what they return.
  std::array<std::string, kRowColumns.size()> fields;
  const std::string& number() const { return fields[0]; }
  const std::string& month() const { return fields[1]; }
  const std::string& year() const { return fields[2]; }
  const std::string& payment() const { return fields[3]; }
  const std::string& balance() const { return fields[7]; }
};

struct Schedule {
  SummaryFigures summary;
  std::vector<RowFigures> rows;
};

// Keeps a whole schedule in memory so that two can be walked side by side. It stores texts, not
// the RowValues, because those hold pointers to amounts that the pass overwrites, such as the
// balance, at the next payment.
class Collected final : public FigureSink {
 public:
  explicit Collected(Schedule& schedule) : schedule_(schedule) {}
  void summary(const SummaryFigures& figures) override { schedule_.summary = figures; }
  void row(const RowValues& row) override {
    RowFigures& figures = schedule_.rows.emplace_back();
    for (std::size_t f = 0; f < kRowColumns.size(); ++f) {
      // The buffer is left uninitialised; putRowFigure returns the end of what it wrote, and only
      // that part is copied.
      std::array<char, kMostFigureChars> text;
      figures.fields[f].assign(text.data(), putRowFigure(text.data(), row, kRowColumns[f]));
    }
  }
  // Yearly totals take no part in a comparison.
  void year(const YearFigures&) override {}

 private:
  Schedule& schedule_;
};

Schedule figured(const LoanTerms& terms, const ComparedSide& side) {
  Schedule schedule;
  Collected collected(schedule);
  computeFigures(terms, collected, side.ledger);
  return schedule;
}

// "-1234.56" in cents; a figure in the overflow form counts as none.
std::optional<Cents> centsOf(const std::string& figure) {
  // Dropping the point turns the figure into cents only because money figures have exactly two
  // decimals: "1234.56" gives 123456. A whole number such as "360" would be read as 3.60.
  std::string digits;
  for (const char c : figure) {
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c != '.' && c != '-') {
      return std::nullopt;
    }
  }
  if (digits.empty()) return std::nullopt;
  // A leading 0 would make the digits octal to the big integer's reader.
  const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
  // For "0.05" the digits are "005" and the cut leaves "5". For "0.00" no other digit is found, so
  // the min falls back to the last position and leaves "0", not an empty text.
  const Cents cents(digits.substr(first));
  return figure.starts_with('-') ? Cents(-cents) : cents;
}

// The second figure less the first, as a figure; empty when either is none.
std::string difference(const std::string& first, const std::string& second) {
  const auto a = centsOf(first);
  const auto b = centsOf(second);
  if (!a || !b) return "";
  const console::DecimalExpansion e = console::exact::centsExpansion(*b - *a);
  return amountFigure(Amount(e));
}

struct Largest {
  Cents size = 0;
  std::size_t row = 0;  // index into the rows; size 0 while there is none
  std::size_t figure = 0;
};

// What the differences summary names, from the rows both sides have.
struct Differences {
  std::optional<std::size_t> firstRow;  // index of the first row differing by a cent
  std::size_t firstFigure = 0;
  Largest largest;
};

// Walks only the rows that both sides have, so with 360 and 300 payments the last 60 are left out.
// The first differing figure is fixed once, while the largest is updated to the end. Whenever
// firstRow is set, largest has a size above 0, and compareText relies on that.
Differences differences(const Schedule& first, const Schedule& second) {
  Differences found;
  const std::size_t both = std::min(first.rows.size(), second.rows.size());
  for (std::size_t i = 0; i < both; ++i) {
    const auto& a = first.rows[i].fields;
    const auto& b = second.rows[i].fields;
    for (std::size_t f = kFirstAmount; f < a.size(); ++f) {
      const auto x = centsOf(a[f]);
      const auto y = centsOf(b[f]);
      // A figure that cannot be read as cents on either side is passed over, not counted as a
      // difference.
      if (!x || !y || *x == *y) continue;
      if (!found.firstRow) {
        found.firstRow = i;
        found.firstFigure = f;
      }
      const Cents size = abs(Cents(*y - *x));
      // The strict comparison keeps the earliest row, and within it the leftmost figure, when
      // several differences are equally large.
      if (size > found.largest.size) found.largest = {size, i, f};
    }
  }
  return found;
}

// Fields "12", "JUN" and "1996" give "payment 12 (JUN 1996)".
std::string dated(const RowFigures& row) {
  return "payment " + row.number() + " (" + row.month() + " " + row.year() + ")";
}

// What a side ends with: its last row's payment, the balance it leaves, and the months.
struct Ending {
  std::string payment;
  std::string residue;
  std::string months;
};

// The months are the number of rows, so a loan paid off early by extras shows its real length. An
// empty schedule gives readable zeros, which the later subtractions need.
Ending ending(const Schedule& schedule) {
  if (schedule.rows.empty()) return {"0.00", "0.00", "0"};
  const RowFigures& last = schedule.rows.back();
  return {last.payment(), last.balance(), std::to_string(schedule.rows.size())};
}

// An empty text is a difference that could not be taken; JSON shows it as null.
std::string jsonFigure(const std::string& figure) {
  return figure.empty() ? "null" : console::jsonNumber(figure);
}

// Months need their own subtraction, because difference would read them as cents. "360" and "300"
// give "-60". The texts come from std::to_string in ending, so std::stol can read them.
std::string wholeDifference(const std::string& first, const std::string& second) {
  return std::to_string(std::stol(second) - std::stol(first));
}

// Both schedules and what the differences summary names.
struct Comparison {
  Schedule a, b;
  Differences found;
  // The final payment, the residue, the total interest and the months, for each side.
  struct Line {
    const char* label;  // as the text shows it
    const char* name;   // as the JSON names it
    std::string first, second, difference;
  };
  std::vector<Line> lines;
};

// Figures the first side, then the second, and derives all the rest from the stored texts, so the
// differences agree with the amounts shown. compareJson and compareText both start here and take
// their lines in this order.
Comparison compared(const LoanTerms& terms, const ComparedSide& first, const ComparedSide& second) {
  Comparison c{figured(terms, first), figured(terms, second), {}, {}};
  c.found = differences(c.a, c.b);
  const Ending x = ending(c.a);
  const Ending y = ending(c.b);
  const std::string& p = c.a.summary.totalInterest;
  const std::string& q = c.b.summary.totalInterest;
  c.lines = {
      {"FINAL PAYMENT", "final_payment", x.payment, y.payment, difference(x.payment, y.payment)},
      {"RESIDUE", "residue", x.residue, y.residue, difference(x.residue, y.residue)},
      {"TOTAL INTEREST", "total_interest", p, q, difference(p, q)},
      {"MONTHS", "months", x.months, y.months, wholeDifference(x.months, y.months)},
  };
  return c;
}

// The largest difference's figure, the second side's less the first's.
std::string largestDifference(const Comparison& c) {
  const std::size_t f = c.found.largest.figure;
  return difference(c.a.rows[c.found.largest.row].fields[f],
                    c.b.rows[c.found.largest.row].fields[f]);
}

}  // namespace

// Works from the rows alone, without the summary lines of compared. It runs to the end of the
// longer schedule, and every line has the same number of fields as the header.
std::string compareCsv(const LoanTerms& terms, const ComparedSide& first,
                       const ComparedSide& second) {
  const Schedule a = figured(terms, first);
  const Schedule b = figured(terms, second);
  std::string text = "number,month,year";
  for (const std::string& prefix : {first.name + "_", second.name + "_", std::string("diff_")}) {
    for (std::size_t f = kFirstAmount; f < kRowColumns.size(); ++f) {
      text += "," + prefix + std::string(kRowColumns[f].name);
    }
  }
  text += "\n";
  const std::size_t rows = std::max(a.rows.size(), b.rows.size());
  const std::size_t amounts = kRowColumns.size() - kFirstAmount;
  for (std::size_t i = 0; i < rows; ++i) {
    const RowFigures* x = i < a.rows.size() ? &a.rows[i] : nullptr;
    const RowFigures* y = i < b.rows.size() ? &b.rows[i] : nullptr;
    // i stays below the longer length, so when the first side has ended the second still has this
    // row and y is not null.
    const RowFigures& dates = x ? *x : *y;
    text += dates.number() + "," + dates.month() + "," + dates.year();
    for (const RowFigures* side : {x, y}) {
      for (std::size_t f = kFirstAmount; f < kRowColumns.size(); ++f) {
        // A side that has ended still writes its commas, which keeps the later columns in place.
        text += "," + (side ? console::csvField(side->fields[f]) : std::string());
      }
    }
    for (std::size_t f = 0; f < amounts; ++f) {
      const std::size_t field = kFirstAmount + f;
      text += "," + (x && y ? difference(x->fields[field], y->fields[field]) : std::string());
    }
    text += "\n";
  }
  return text;
}

// Each ledger is used twice, once for the differences and once by jsonSchedule for the full
// object, so a LedgerMaker must give the same schedule every time it is called.
std::string compareJson(const LoanTerms& terms, const ComparedSide& first,
                        const ComparedSide& second) {
  const Comparison c = compared(terms, first, second);
  std::string summary = "{";
  // Each entry ends with a comma, which is valid because first_differing_payment always follows.
  for (const Comparison::Line& line : c.lines) {
    summary += console::jsonString(line.name) + ":{" + console::jsonString(first.name) + ":" +
               jsonFigure(line.first) + "," + console::jsonString(second.name) + ":" +
               jsonFigure(line.second) + ",\"difference\":" + jsonFigure(line.difference) + "},";
  }
  summary += "\"first_differing_payment\":";
  summary += c.found.firstRow ? c.a.rows[*c.found.firstRow].number() : "null";
  summary += ",\"largest_difference\":";
  if (c.found.largest.size == 0) {
    summary += "null";
  } else {
    summary += "{\"payment\":" + c.a.rows[c.found.largest.row].number() +
               ",\"figure\":" + console::jsonString(kRowColumns[c.found.largest.figure].name) +
               ",\"difference\":" + jsonFigure(largestDifference(c)) + "}";
  }
  summary += "}";
  const auto schedule = [&](const ComparedSide& side) {
    std::string json = jsonSchedule(terms, {}, side.ledger);
    // Depends on jsonSchedule ending with a single line end; without one this would cut off the
    // closing brace.
    json.pop_back();  // its line end
    return json;
  };
  return "{" + console::jsonString(first.name) + ":" + schedule(first) + "," +
         console::jsonString(second.name) + ":" + schedule(second) + ",\"differences\":" + summary +
         "}\n";
}

std::string compareText(const LoanTerms& terms, const ComparedSide& first,
                        const ComparedSide& second) {
  const Comparison c = compared(terms, first, second);
  // Makes a side's name a column heading: "what_if" becomes "WHAT-IF".
  const auto upper = [](std::string text) {
    for (char& ch : text) ch = ch == '_' ? '-' : static_cast<char>(std::toupper(ch));
    return text;
  };
  // Lays out an 18-character label and three right-aligned columns of 20, 78 characters in all. A
  // longer text pushes the line wider and is not cut. The min and the width test keep the unsigned
  // subtractions from wrapping round to a huge count of spaces.
  const auto line = [](const std::string& label, const std::string& p, const std::string& q,
                       const std::string& diff) {
    const auto right = [](const std::string& text, std::size_t width) {
      return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
    };
    return label + std::string(18 - std::min<std::size_t>(label.size(), 18), ' ') + right(p, 20) +
           right(q, 20) + right(diff, 20) + "\n";
  };
  std::string text = line("", upper(first.name), upper(second.name), "DIFFERENCE");
  for (const Comparison::Line& l : c.lines) text += line(l.label, l.first, l.second, l.difference);
  // Past this return at least one difference exists, so the indices in largest are valid below.
  // The sentence speaks of the shared rows only; the MONTHS line above can still show a
  // difference.
  if (!c.found.firstRow) return text + "No payment differs by a cent.\n";
  text += "First to differ by a cent: " + dated(c.a.rows[*c.found.firstRow]) + ", its " +
          std::string(kRowColumns[c.found.firstFigure].name) + ".\n";
  return text + "Largest difference: " + largestDifference(c) + " in the " +
         std::string(kRowColumns[c.found.largest.figure].name) + " of " +
         dated(c.a.rows[c.found.largest.row]) + ".\n";
}

}  // namespace loantab
