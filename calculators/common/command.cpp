/*
 * Reads command-line operands by the rules of typed entries and writes what a calculator found.
 * takeOperands pairs the chosen form's operand names with the given texts and stops at the first
 * one takeOperand turns down. Figures reach writeResults as finished text, and the format option
 * decides between plain lines and one JSON object. Results go to io.out and refusals to io.err,
 * and both writers return the exit status for the caller to pass on.
 */
#include "calculators/common/command.hpp"

#include <ostream>

#include "calculators/common/screen.hpp"
#include "console/command_line/data_text.hpp"
#include "console/console.hpp"
#include "console/decimal.hpp"
#include "console/line_entry.hpp"
#include "console/number_parse.hpp"

namespace calculators {

console::OptionSpec formatOption() {
  return {"format", "text|json", true, "the results one per line (default), or as JSON"};
}

// An empty refusal is the sign of success, so every failing path must fill it in. The value beside
// a refusal is a placeholder 0.
OperandEntry takeOperand(std::string_view name, std::string_view text, bool zeroEnds) {
  const std::string named = std::string(name) + " " + console::quotedArgument(text) + ": ";
  const std::optional<std::string> item = console::inputItem(text);
  if (!item) return {0, named + "Redo from start"};
  Entry entry{*item, console::parseNumber(*item)};
  // Tested ahead of the zero check so that Q gets its own message even where zeroEnds is set.
  if (entry.isQuitLetter()) return {0, named + "a figure is needed"};
  if (zeroEnds && entry.storesAsZero()) return {0, named + "a figure other than 0 is needed"};
  return {entry.value, ""};
}

std::optional<std::vector<double>> takeOperands(std::string_view program,
                                                const console::Arguments& arguments,
                                                console::CommandIo& io, bool zeroEnds) {
  std::vector<double> values;
  const auto& names = arguments.form->operands;
  // The names set the count, so arguments.operands must hold at least as many texts as the form
  // has operands.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const OperandEntry entry = takeOperand(names[i], arguments.operands[i], zeroEnds);
    if (!entry.refusal.empty()) {
      refuse(io, program, entry.refusal);
      return std::nullopt;
    }
    values.push_back(entry.value);
  }
  return values;
}

// Drops one leading space, the place of a plus sign: " 12" becomes "12", while "-3" stays as it
// is. The text must not be empty, since front() is read unchecked.
std::string shownNumber(console::Single value) {
  const std::string text = console::numberText(value);
  return text.front() == ' ' ? text.substr(1) : text;
}

int writeResults(const console::Arguments& arguments, console::CommandIo& io,
                 const std::vector<Result>& results) {
  if (arguments.option("format").value_or("text") == "text") {
    for (const Result& result : results) {
      // A result without a figure is skipped here, while the JSON branch writes it as null.
      if (result.figure) io.out << *result.figure << "\n";
    }
    return 0;
  }
  std::string json = "{";
  for (const Result& result : results) {
    // The string holds more than the opening brace once a result has been added, so the comma
    // comes before each result but the first.
    if (json.size() > 1) json += ",";
    json += console::jsonString(result.name) + ":";
    if (!result.figure) {
      json += "null";
    } else {
      // Figures are in screen form, such as ".5", which JSON does not accept as a number, so they
      // go through jsonNumber instead of being copied.
      json +=
          result.isText ? console::jsonString(*result.figure) : console::jsonNumber(*result.figure);
    }
  }
  io.out << json << "}\n";
  return 0;
}

int refuse(console::CommandIo& io, std::string_view program, std::string_view message) {
  io.err << program << ": " << message << "\n";
  return console::kUsageStatus;
}

}  // namespace calculators
