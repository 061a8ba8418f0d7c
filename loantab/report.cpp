// The schedule report and the sequence of one schedule. Each outputStep call below writes one part
// of a line to the channel, the unit a printer fault sends again; the screen and the printer add
// their own steps at fixed points of the sequence.
#include "loantab/report.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "loantab/printing.hpp"
#include "loantab/viewing.hpp"

namespace loantab {

using console::Ext;
using console::ItemEnding;
using console::OutputChannel;
using console::PrintItem;
using console::Single;

namespace {

const std::string kDoubleLine(80, '\xCD');
constexpr const char* kKeyHint = "                    PRESS Q FOR MENU - DOWN ARROW TO SCROLL";
// Code page 437 single line.
std::string rule(int n) { return std::string(static_cast<std::size_t>(n), '\xC4'); }

bool onScreen(const Program& program) { return program.terms.device == Device::screen; }

void writeText(Program& program, const std::string& text, ItemEnding ending) {
  outputStep(program, [&](OutputChannel& channel) { channel.printText(text, ending); });
}

void writePictured(Program& program, const char* picture, Single value, ItemEnding ending) {
  outputStep(program, [&](OutputChannel& channel) {
    channel.printText(PrintItem::pictured(picture, value), ending);
  });
}

// "INTEREST FOR  " and the year, as year blocks and closing lines write them.
void writeInterestFor(Program& program, Single year) {
  outputStep(program, [&](OutputChannel& channel) {
    channel.spaces(21);
    channel.printText("INTEREST FOR  ");
    channel.printText(PrintItem::number(year));
    channel.printText("  =   ");
  });
}

// A label in the column where the year block and the closing lines begin.
void writeIndented(Program& program, const char* label) {
  outputStep(program, [&](OutputChannel& channel) {
    channel.spaces(21);
    channel.printText(label);
  });
}

// One piece of a heads line: a text and the blanks written after it.
struct HeadsPiece {
  std::string text;
  int blanksAfter;
};

void writeHeadsLine(Program& program, const std::vector<HeadsPiece>& pieces, ItemEnding ending) {
  outputStep(program, [&](OutputChannel& channel) {
    for (const HeadsPiece& piece : pieces) {
      const bool last = &piece == &pieces.back();
      channel.printText(piece.text, last ? ending : ItemEnding::none);
      if (piece.blanksAfter > 0) channel.spaces(piece.blanksAfter);
    }
  });
}

constexpr const char* kTotalsPicture = "$###,###,###.##";

// One payment: its figures, the device's pacing, the row and whatever follows it.
void writePayment(Program& program) {
  ScheduleState& state = program.schedule;
  const bool screen = onScreen(program);
  const bool last = state.paymentNumber == program.terms.months;
  program.rowsOnPage = Ext(program.rowsOnPage) + 1;
  computeMonth(program.terms, program.summary, state);
  if (screen) {
    rowKeyWait(program);
  } else {
    progressLine(program);
    if (state.paymentNumber == 1) twoBlankFiller(program);
  }
  writeScheduleRow(program);
  if (screen) {
    typeAheadPoll(program);
  } else {
    discardKey(program);
  }
  if (advanceMonth(state)) writeYearBlock(program);
  if (last) writeClosingLines(program);
  if (!screen) {
    if (last) closingPageFooter(program);
    pagingStep(program);
  }
  wrapMonth(state);
}

// One pass over the payments, from the payment number the state stands at.
void writePayments(Program& program) {
  ScheduleState& state = program.schedule;
  const Single limit = program.terms.months;
  for (; state.paymentNumber <= limit; state.paymentNumber = Ext(state.paymentNumber) + 1) {
    writePayment(program);
  }
  endPass(state);
}

}  // namespace

void outputStep(Program& program, const std::function<void(OutputChannel&)>& body) {
  program.console.step([&] { body(program.channel); });
}

void writeSummaryBlock(Program& program) {
  const LoanTerms& terms = program.terms;
  const LoanSummary& summary = program.summary;
  writeText(program, kDoubleLine, ItemEnding::lineEnd);
  writeText(program, " AMOUNT OF LOAN         ", ItemEnding::none);
  writePictured(program, "$##,###,###.##", terms.amount, ItemEnding::none);
  writeText(program, "    ANNUAL INTEREST RATE          ", ItemEnding::none);
  writePictured(program, " ##.##%", Ext(terms.monthlyRate) * 1200, ItemEnding::lineEnd);
  writeText(program, " MONTHLY PAYMENT        ", ItemEnding::none);
  writePictured(program, "$##,###,###.##", summary.payment, ItemEnding::none);
  writeText(program, "    NUMBER OF MONTHS              ", ItemEnding::none);
  writePictured(program, "###", terms.months, ItemEnding::lineEnd);
  writeText(program, " DUE TO MATURITY       ", ItemEnding::none);
  writePictured(program, kTotalsPicture, summary.totalOfPayments, ItemEnding::none);
  writeText(program, "    TOTAL INTEREST        ", ItemEnding::none);
  writePictured(program, kTotalsPicture, summary.totalInterest, ItemEnding::lineEnd);
  writeText(program, kDoubleLine, ItemEnding::lineEnd);
}

void writeColumnHeads(Program& program) {
  writeText(program, "", ItemEnding::lineEnd);
  program.rowsOnPage = 0;
  program.pageNumber = Ext(program.pageNumber) + 1;
  if (program.terms.months <= 0) {
    program.console.printText("", ItemEnding::lineEnd);
    program.console.endProgram();
  }
  const bool screen = onScreen(program);
  if (screen) headsWindow(program);
  writeHeadsLine(program,
                 {{"  Pmt   ", 1},
                  {"Date  ", 2},
                  {"Interest Per ", 2},
                  {"Principal Per", 6},
                  {"Principal", 11},
                  {"Due to", 0}},
                 ItemEnding::lineEnd);
  writeHeadsLine(program,
                 {{"  Num   ", 1},
                  {"Due     ", 2},
                  {"Payment     ", 3},
                  {"Payment      ", 5},
                  {"Balance ", 10},
                  {"Maturity", 0}},
                 ItemEnding::lineEnd);
  // 78 columns without a line end: the body window or the printer's filler ends it.
  writeHeadsLine(program,
                 {{"  " + rule(3) + "   ", 1},
                  {rule(4) + "  ", 2},
                  {rule(11) + "-  ", 1},
                  {rule(13), 6},
                  {rule(8) + "-", 10},
                  {rule(7) + "-", 0}},
                 ItemEnding::none);
  if (screen) bodyWindow(program);
}

void writeScheduleRow(Program& program) {
  const ScheduleState& state = program.schedule;
  const auto month = static_cast<std::size_t>(state.monthIndex.value());
  writePictured(program, " ####", state.paymentNumber, ItemEnding::none);
  outputStep(program, [&](OutputChannel& channel) {
    channel.printText(PrintItem::pictured("  &&&", monthNames().at(month)));
  });
  writePictured(program, "#####", state.year, ItemEnding::none);
  writePictured(program, "  $ ###,###.##", state.interest, ItemEnding::none);
  writePictured(program, "   $ ###,###.##", state.principal, ItemEnding::none);
  // A final balance a little below zero shows as the small amount it is.
  writePictured(program, "   $##,###,###.##", std::fabs(Ext(state.balance)), ItemEnding::none);
  writePictured(program, "  $###,###,###.##", state.remainingDue, ItemEnding::lineEnd);
}

void writeYearBlock(Program& program) {
  ScheduleState& state = program.schedule;
  writeText(program, "", ItemEnding::lineEnd);
  writeInterestFor(program, Ext(state.year) - 1);
  writePictured(program, kTotalsPicture, state.yearInterest, ItemEnding::lineEnd);
  closeYear(state);
  writeIndented(program, "INTEREST TO DATE      =   ");
  writePictured(program, kTotalsPicture, state.interestToDate, ItemEnding::lineEnd);
  outputStep(program, [](OutputChannel& channel) {
    channel.spaces(21);
    channel.printText("", ItemEnding::lineEnd);
  });
}

void writeClosingLines(Program& program) {
  ScheduleState& state = program.schedule;
  if (!yearEndedAt(state)) {
    writeText(program, "", ItemEnding::lineEnd);
    writeInterestFor(program, state.year);
    writePictured(program, kTotalsPicture, state.yearInterest, ItemEnding::lineEnd);
    closeYear(state);
  }
  writeIndented(program, "TOTAL INTEREST PAID  =    ");
  writePictured(program, kTotalsPicture, program.summary.totalInterest, ItemEnding::lineEnd);
}

void runSchedule(Program& program) {
  LoanTerms& terms = program.terms;
  const bool screen = onScreen(program);
  scheduleStartUp(program);
  terms.monthlyRate = console::divide(terms.annualRate, 1200);
  program.summary = computeLoanSummary(terms);
  if (screen) summaryWindow(program);
  writeSummaryBlock(program);
  program.console.printText(kKeyHint, ItemEnding::lineEnd);
  if (screen) afterKeyHint(program);
  writeColumnHeads(program);
  lookUpFirstMonth(terms);
  startSchedule(terms, program.schedule);
  writePayments(program);
  if (!screen) completion(program);
  while (endPrompt(program)) {
    restartSchedule(terms, program.schedule);
    writePayments(program);
  }
}

}  // namespace loantab
