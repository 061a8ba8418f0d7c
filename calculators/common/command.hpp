// What the three calculators do with arguments: each operand taken as its prompt takes an entry,
// and the results written one per line as text or as one JSON object.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/command_line/command_line.hpp"
#include "console/number.hpp"

namespace calculators {

/// The calculators' one option: --format text|json.
console::OptionSpec formatOption();

/// An operand as an entry: the one item of the text, its number. Refused, with the operand's
/// name and text: more than one item ("Redo from start"), the quit letter, and, where 0 ends the
/// calculator at the prompt, a number that stores as 0.
struct OperandEntry {
  double value = 0;
  std::string refusal;  // empty when taken
};
OperandEntry takeOperand(std::string_view name, std::string_view text, bool zeroEnds);

/// Every operand of the arguments as an entry, in order; nothing, after the refusal of the first
/// one refused is written on stderr as "program: ...".
std::optional<std::vector<double>> takeOperands(std::string_view program,
                                                const console::Arguments& arguments,
                                                console::CommandIo& io, bool zeroEnds);

/// A result: its name in JSON, and its figure as the screen shows it (".5", "57.69"), or nothing
/// for a JSON null.
struct Result {
  std::string name;
  std::optional<std::string> figure;
  bool isText = false;  // a message: a JSON string rather than a number
};

/// The plain number form of a value without its sign position, as a screen's number item shows it.
std::string shownNumber(console::Single value);

/// Writes the results: each shown figure on a line of its own, or one JSON object. Status 0.
int writeResults(const console::Arguments& arguments, console::CommandIo& io,
                 const std::vector<Result>& results);

/// Writes "program: message" on stderr. Status 2.
int refuse(console::CommandIo& io, std::string_view program, std::string_view message);

}  // namespace calculators
