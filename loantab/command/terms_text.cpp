// Each text is taken as its prompt takes a reply: the amount and the rate as whole lines, the
// months and the first payment as one item of a line.
#include "loantab/command/terms_text.hpp"

#include <optional>

#include "console/command_line/command_line.hpp"
#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/line_entry.hpp"
#include "loantab/entry_checks.hpp"

namespace loantab {

namespace {

constexpr const char* kFigureNeeded = "a figure is needed";
constexpr const char* kRedo = "Redo from start";
constexpr const char* kDateForm = "a month and year of 8 characters is needed, as JUL 1995";
constexpr const char* kUntypable = "a character that cannot be typed at the prompt";

std::string fault(std::size_t index, std::string_view text, std::string_view message) {
  return std::string(kTermNames[index]) + " " + console::quotedArgument(text) + ": " +
         std::string(message);
}

std::size_t indexOf(Prompt prompt) {
  switch (prompt) {
    case Prompt::amount:
      return 0;
    case Prompt::rate:
      return 1;
    case Prompt::months:
      return 2;
  }
  return 0;
}

}  // namespace

std::variant<LoanTerms, std::string> termsFromTexts(const TermTexts& texts) {
  using Take = Verdict (*)(std::string_view, LoanTerms&);
  static constexpr std::array<Take, 3> kTakes = {takeAmount, takeRate, takeMonths};
  LoanTerms terms;
  for (std::size_t i = 0; i < kTakes.size(); ++i) {
    // The checks get the reply as the keyboard gives it, one code a character.
    std::optional<std::string> reply = console::typedLine(texts[i]);
    if (!reply) return fault(i, texts[i], kUntypable);
    // The months prompt reads one item; the amount and the rate prompts the whole line.
    if (i == 2) {
      reply = console::inputItem(*reply);
      if (!reply) return fault(i, texts[i], kRedo);
    }
    // An empty reply is asked again and "Q" ends the program at the prompt: neither is a figure.
    if (reply->empty() || *reply == "Q") return fault(i, texts[i], kFigureNeeded);
    if (const Verdict verdict = kTakes[i](*reply, terms)) {
      const std::size_t named = indexOf(verdict->backTo);
      return fault(named, texts[named], verdict->message);
    }
  }
  const std::optional<std::string> typed = console::typedLine(texts[3]);
  if (!typed) return fault(3, texts[3], kUntypable);
  const std::optional<std::string> date = console::inputItem(*typed);
  if (!date) return fault(3, texts[3], kRedo);
  if (!takeFirstPayment(*date, terms)) return fault(3, texts[3], kDateForm);
  return terms;
}

}  // namespace loantab
