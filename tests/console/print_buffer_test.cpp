// The printer channel's gathered and held bytes as a plain value: which steps are held, what a
// write that took only part of them leaves (the column, the steps to send again) at each byte,
// and the replay gathered again after the blanks that bring the printer back.
#include "console/print_buffer.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace console {
namespace {

// Gathers bytes for the step under way, counting the column as the printer would.
void print(PrintBuffer& buffer, const std::string& bytes) {
  buffer.gather(bytes);
  int column = buffer.column();
  for (char byte : bytes) {
    if (byte == '\n') column = 0;
    if (byte == '\b') --column;
    if (static_cast<unsigned char>(byte) >= 32) ++column;
  }
  buffer.setColumn(column);
}

// From column 5: two steps held ("ab", then "c", a backspace, "d"), and "e" of the step under way.
PrintBuffer twoHeldAndOneUnderWay() {
  PrintBuffer buffer;
  buffer.setColumn(5);
  for (const char* step : {"ab", "c\bd"}) {
    buffer.beginStep();
    print(buffer, step);
    EXPECT_FALSE(buffer.endStep(false));
  }
  buffer.beginStep();
  print(buffer, "e");
  return buffer;
}

void expectSteps(const std::vector<PrintBuffer::HeldStep>& steps,
                 const std::vector<PrintBuffer::HeldStep>& want) {
  ASSERT_EQ(steps.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(steps[i].begin, want[i].begin) << i;
    EXPECT_EQ(steps[i].column, want[i].column) << i;
  }
}

TEST(PrintBufferTest, AStepIsHeldUntilOneEndsTheLineOrMustGoNow) {
  PrintBuffer buffer;
  buffer.beginStep();
  print(buffer, "AB");
  EXPECT_FALSE(buffer.endStep(false));
  EXPECT_TRUE(buffer.holdsEndedSteps());
  buffer.beginStep();
  print(buffer, "C\r\n");
  EXPECT_TRUE(buffer.endStep(false));  // the line has ended
  EXPECT_EQ(buffer.unsent(),
            "AB"
            "C\r\n");
  buffer.sent();
  EXPECT_EQ(buffer.unsent(), "");
  EXPECT_FALSE(buffer.holdsEndedSteps());

  buffer.beginStep();
  print(buffer, "D");
  EXPECT_TRUE(buffer.endStep(true));
  buffer.sent();

  // A write that took part of the step under way: the step is held no more.
  buffer.beginStep();
  print(buffer, "E");
  buffer.sent();
  print(buffer, "F");
  EXPECT_TRUE(buffer.endStep(false));
  buffer.sent();
  buffer.beginStep();
  print(buffer, "G");
  EXPECT_FALSE(buffer.endStep(false));
}

TEST(PrintBufferTest, AFailedWriteLeavesTheColumnAndTheStepsToSendAgainAtEachByte) {
  const std::string all = "abc\bd";
  const struct {
    std::size_t taken;
    int column;
    std::optional<int> replayColumn;  // none: the failure is the step under way's
    std::string replayBytes;
    std::vector<PrintBuffer::HeldStep> replaySteps;
  } cases[] = {
      {0, 5, 5, all, {{0, 5}, {2, 7}}}, {1, 6, 5, all, {{0, 5}, {2, 7}}},
      {2, 7, 7, "c\bd", {{0, 7}}},      {3, 8, 7, "c\bd", {{0, 7}}},
      {4, 7, 7, "c\bd", {{0, 7}}},      {5, 8, std::nullopt, "", {}},
      {6, 9, std::nullopt, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taken);
    PrintBuffer buffer = twoHeldAndOneUnderWay();
    ASSERT_EQ(buffer.unsent(), all + "e");
    buffer.failedAfter(c.taken);
    EXPECT_EQ(buffer.column(), c.column);
    EXPECT_EQ(buffer.unsent(), "");
    EXPECT_FALSE(buffer.holdsEndedSteps());
    const std::optional<PrintBuffer::Replay> replay = buffer.takeReplay();
    ASSERT_EQ(replay.has_value(), c.replayColumn.has_value());
    if (!replay) continue;
    EXPECT_EQ(replay->column, *c.replayColumn);
    EXPECT_EQ(replay->bytes, c.replayBytes);
    expectSteps(replay->steps, c.replaySteps);
    EXPECT_EQ(replay->endColumn, 8);  // where "e" began
    EXPECT_FALSE(buffer.takeReplay());
  }
}

TEST(PrintBufferTest, AReplayIsHeldAgainAfterTheBytesThatBringThePrinterBack) {
  PrintBuffer buffer = twoHeldAndOneUnderWay();
  buffer.failedAfter(3);
  const std::optional<PrintBuffer::Replay> replay = buffer.takeReplay();
  ASSERT_TRUE(replay);
  // Back to column 7: the line the taken "c" went past is ended, then blanks.
  print(buffer, "\r\n" + std::string(7, ' '));
  buffer.putBack(*replay);
  buffer.markStepStart();
  EXPECT_EQ(buffer.unsent(), "\r\n       c\bd");
  EXPECT_EQ(buffer.column(), 8);
  EXPECT_TRUE(buffer.holdsEndedSteps());

  // A second failure in those blanks sends the step again from its own first byte, not the
  // blanks twice.
  buffer.failedAfter(4);
  EXPECT_EQ(buffer.column(), 2);
  const std::optional<PrintBuffer::Replay> again = buffer.takeReplay();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->column, 7);
  EXPECT_EQ(again->bytes, "c\bd");
  expectSteps(again->steps, {{0, 7}});
}

TEST(PrintBufferTest, ABrokenOffStepDropsItsReplayAndDiscardKeepsTheColumn) {
  PrintBuffer buffer = twoHeldAndOneUnderWay();
  buffer.failedAfter(0);
  buffer.beginStep();
  EXPECT_FALSE(buffer.takeReplay());

  buffer = twoHeldAndOneUnderWay();
  buffer.discard();
  EXPECT_EQ(buffer.unsent(), "");
  EXPECT_FALSE(buffer.holdsEndedSteps());
  EXPECT_EQ(buffer.column(), 9);
}

}  // namespace
}  // namespace console
