// A line of pictured texts, one output step each: gathered whole where the line is plain, or
// performed step by step, the printer gets the same bytes and the handler the same calls, with
// the printer failing after any count of bytes and the handler answering each way.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/channel.hpp"
#include "console/console.hpp"
#include "console/headless/headless_host.hpp"
#include "console/headless/memory_printer.hpp"

namespace console {
namespace {

// A schedule row's texts, each as its picture formats it.
const std::vector<std::string> kRow = {
    "  131",
    "  JUL",
    " 2005",
    "  $     651.52",
    "   $     153.12",
    "   $    86,716.05",
    "  $    185,411.45",
};

enum class Answer { resume, giveUp, endProgram, breakStop };

struct Outcome {
  std::string bytes;
  std::vector<ErrorCode> calls;
  int column = 0;
  std::string ended;
  bool operator==(const Outcome&) const = default;
};

struct Line {
  std::string before;  // a step held ahead of the line on the same printed line
  std::vector<std::string> texts;
};

// The line between a held step and a step after it; the printer fails at each byte of failures.
Outcome print(const Line& line, const std::vector<std::size_t>& failures, Answer answer,
              bool asLine) {
  MemoryPrinter printer;
  for (std::size_t at : failures) printer.failAt(at, ErrorCode::deviceFault);
  HeadlessHost host;
  Console console(host, printer, "TEST");
  OutputChannel channel(console);
  channel.open("LPT1:");
  Outcome outcome;
  console.installHandler([&](ErrorCode code) {
    outcome.calls.push_back(code);
    switch (answer) {
      case Answer::resume:
        break;
      case Answer::giveUp:
        return HandlerResult::giveUp;
      case Answer::endProgram:
        throw ProgramEnd{};
      case Answer::breakStop:
        throw BreakStop{};
    }
    return HandlerResult::resume;
  });
  const std::vector<std::string_view> texts(line.texts.begin(), line.texts.end());
  try {
    if (!line.before.empty()) console.step([&] { channel.printText(line.before); });
    if (asLine) {
      channel.printPicturedLine(texts);
    } else {
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const ItemEnding ending = i + 1 == texts.size() ? ItemEnding::lineEnd : ItemEnding::none;
        console.step([&] { channel.printPictured(texts[i], ending); });
      }
    }
    console.step([&] { channel.printText("after", ItemEnding::lineEnd); });
  } catch (const FatalError& e) {
    outcome.ended = "fatal " + std::to_string(static_cast<int>(e.code));
  } catch (const ProgramEnd&) {
    outcome.ended = "end";
  } catch (const BreakStop&) {
    outcome.ended = "break";
  }
  outcome.column = channel.printerColumn();
  channel.close();
  outcome.bytes = printer.bytes();
  return outcome;
}

void expectSameBothWays(const Line& line, const std::vector<std::size_t>& failures) {
  for (Answer answer : {Answer::resume, Answer::giveUp, Answer::endProgram, Answer::breakStop}) {
    const Outcome want = print(line, failures, answer, false);
    const Outcome got = print(line, failures, answer, true);
    ASSERT_EQ(got, want) << "answer " << static_cast<int>(answer) << ", first failure at "
                         << (failures.empty() ? -1 : static_cast<long>(failures.front()))
                         << "\n got: " << got.bytes << "\nwant: " << want.bytes;
  }
}

// Plain lines take the gathered way; the others (a control byte in a text of each length, the
// 79th column reached, an empty first text at column 0) fall back to the steps: either way the
// same, failing anywhere.
TEST(PicturedLineTest, GatheredOrStepByStepTheSameOnAFailingPrinter) {
  const std::vector<Line> lines = {
      {"", kRow},
      {"ab", kRow},
      {"", {"", "x", "", "yz"}},
      {"", {"a\tb", "cd"}},
      // A control byte takes no column: were it counted, the long text after it would wrap.
      {"", {"a\x1b", std::string(78, 'y')}},
      {"", {"abcd\x07", std::string(75, 'y')}},
      {"", {"abcdefghij\x01k", std::string(68, 'y')}},
      {"", {"\xe9t\xe9", "\x7f"}},
      {std::string(60, '.'), kRow},
      {std::string(40, '.'), {std::string(38, 'a'), std::string(1, 'b'), "c"}},
      {std::string(40, '.'), {std::string(39, 'a'), "b", "c"}},
      {"", {"only"}},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(line.before + "|" + line.texts.front());
    const std::size_t total = print(line, {}, Answer::resume, false).bytes.size();
    expectSameBothWays(line, {});
    for (std::size_t first = 0; first <= total; ++first) {
      expectSameBothWays(line, {first});
      for (std::size_t apart : {1, 2, 7, 30}) expectSameBothWays(line, {first, first + apart});
    }
  }
}

// The fast way holds the texts as their steps would: a failure in the line's last write sends
// the line again from the held text that the printer broke off in.
TEST(PicturedLineTest, AFailureInAHeldTextSendsItAgainFromItsStart) {
  const Line line{"", {"abc", "def", "gh"}};
  EXPECT_EQ(print(line, {4}, Answer::resume, true).bytes, "abcd\r\n   defgh\r\nafter\r\n");
}

}  // namespace
}  // namespace console
