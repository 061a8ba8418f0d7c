// Two panels, one above the other, each with a dollar axis on the left and the years along the
// bottom.
#include "loantab/command/loan_chart.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace loantab {

namespace {

// The layout takes y to grow downwards, so a larger y lies lower on the page.
constexpr double kTitleSize = 13;
constexpr double kLabelSize = 8;
constexpr double kAxisWidth = 62;    // the dollar labels left of a panel's plot
constexpr double kYearsHeight = 16;  // the year labels under it
constexpr double kPanelGap = 34;
// An upper bound for the labels under one panel: yearLabelEvery picks its stride so that this
// number is not passed.
constexpr int kMostYearLabels = 16;

// Components run from 0 to 1, the range cairo_set_source_rgb takes.
struct Colour {
  double red, green, blue;
};
constexpr Colour kBalanceColour{0.10, 0.25, 0.55};
constexpr Colour kInterestColour{0.85, 0.35, 0.15};
constexpr Colour kPrincipalColour{0.20, 0.55, 0.35};
constexpr Colour kGridColour{0.82, 0.82, 0.82};

void setColour(cairo_t* cairo, const Colour& colour) {
  cairo_set_source_rgb(cairo, colour.red, colour.green, colour.blue);
}

// alignRight is the share of the text's advance width that lies left of x: 0 starts the text at x,
// 0.5 centres it there and 1 ends it there. y is the baseline. The width is measured with the font
// size current in the context, so the size must be set before the call.
void text(cairo_t* cairo, double x, double y, const std::string& line, double alignRight = 0) {
  cairo_text_extents_t extents;
  cairo_text_extents(cairo, line.c_str(), &extents);
  cairo_move_to(cairo, x - alignRight * extents.x_advance, y);
  cairo_show_text(cairo, line.c_str());
}

// A step of 1, 2 or 5 times a power of ten that divides top into at most five parts.
std::int64_t tickStep(std::int64_t top) {
  // Candidates rise as 1, 2, 5, 10, 20 and so on, so the first that fits is the smallest. For a
  // top of 1,200,000 cents, 200,000 covers just 1,000,000 in five parts, so the step is 500,000
  // ($5,000).
  std::int64_t step = 1;
  for (;;) {
    for (const std::int64_t factor : {1, 2, 5}) {
      if (factor * step * 5 >= top) return factor * step;
    }
    step *= 10;
  }
}

// The plot of a panel, where the values 0 to top (cents) run from its bottom to its top.
struct Plot {
  // topValue must be above 0, since y() divides by it; drawPanel keeps it at 1 or more.
  double left, top, width, height;
  std::int64_t topValue;
  double y(std::int64_t cents) const {
    // Value 0 lands on top + height and topValue on top. Both operands become doubles first,
    // because an integer division would put every value between the two on the bottom edge.
    return top + height * (1 - static_cast<double>(cents) / static_cast<double>(topValue));
  }
};

// The title above the plot, the grid and the dollar labels left of it.
Plot drawPanel(cairo_t* cairo, double left, double top, double width, double height,
               const std::string& title, std::int64_t largest) {
  cairo_set_font_size(cairo, kLabelSize + 2);
  cairo_set_source_rgb(cairo, 0, 0, 0);
  text(cairo, left, top + kLabelSize + 2, title);
  const double plotTop = top + 2 * kLabelSize + 8;
  // A panel whose values are all 0 still gets a scale of 1 cent, which keeps the division in
  // Plot::y defined.
  const std::int64_t step = tickStep(std::max<std::int64_t>(largest, 1));
  // Rounds up to a whole number of steps: 1,200,000 with a step of 500,000 gives 1,500,000, so the
  // grid has lines at $0, $5,000, $10,000 and $15,000.
  const std::int64_t topValue = (std::max<std::int64_t>(largest, 1) + step - 1) / step * step;
  const Plot plot{left + kAxisWidth, plotTop, width - kAxisWidth,
                  top + height - kYearsHeight - plotTop, topValue};
  // The smaller size stays in effect after the return, and the year labels and the legend drawn on
  // this plot rely on it.
  cairo_set_font_size(cairo, kLabelSize);
  cairo_set_line_width(cairo, 0.5);
  // topValue is a multiple of step, so the last grid line falls exactly on the plot's upper edge.
  for (std::int64_t value = 0; value <= topValue; value += step) {
    setColour(cairo, kGridColour);
    cairo_move_to(cairo, plot.left, plot.y(value));
    cairo_line_to(cairo, plot.left + plot.width, plot.y(value));
    cairo_stroke(cairo);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    // The label ends 4 units left of the axis; its baseline sits a third of the label size below
    // the line, which brings the digits about level with it.
    text(cairo, plot.left - 4, plot.y(value) + kLabelSize / 3, dollarLabel(value), 1);
  }
  // The axes come after the grid so that they cover the grey line at 0.
  cairo_set_line_width(cairo, 1);
  cairo_move_to(cairo, plot.left, plot.top);
  cairo_line_to(cairo, plot.left, plot.top + plot.height);
  cairo_line_to(cairo, plot.left + plot.width, plot.top + plot.height);
  cairo_stroke(cairo);
  return plot;
}

// Every how many years a year is labelled, so that the labels do not crowd.
std::size_t yearLabelEvery(std::size_t years) {
  // A division rounded up: 16 years give 1, 17 give 2 and 30 give 2, hence 15 labels. The lower
  // bound of 1 keeps the result usable as a divisor when there are no years.
  return std::max<std::size_t>(1, (years + kMostYearLabels - 1) / kMostYearLabels);
}

// Draws a short tick below the axis at x with the year centred under it. It leaves the source
// colour black, so callers set their own colour again before drawing on.
void yearLabel(cairo_t* cairo, const Plot& plot, double x, int year) {
  cairo_set_source_rgb(cairo, 0, 0, 0);
  cairo_move_to(cairo, x, plot.top + plot.height);
  cairo_line_to(cairo, x, plot.top + plot.height + 3);
  cairo_stroke(cairo);
  text(cairo, x, plot.top + plot.height + 4 + kLabelSize, std::to_string(year), 0.5);
}

void drawBalance(cairo_t* cairo, const Plot& plot, const LoanSeries& series) {
  // Month 0 is the amount before the first payment; the line then falls payment by payment.
  const std::size_t months = series.balances.size();
  // Without payments the width is divided by 1 instead of 0, and the loop below draws nothing.
  const double monthWidth = plot.width / static_cast<double>(std::max<std::size_t>(months, 1));
  setColour(cairo, kBalanceColour);
  cairo_set_line_width(cairo, 1.5);
  cairo_move_to(cairo, plot.left, plot.y(centsOf(series.summary.amount)));
  for (std::size_t i = 0; i < months; ++i) {
    // Payment i + 1 ends its month, so the last balance reaches the plot's right edge.
    cairo_line_to(cairo, plot.left + monthWidth * static_cast<double>(i + 1),
                  plot.y(series.balances[i]));
  }
  cairo_stroke(cairo);
  // Back to a thin line for the ticks that yearLabel strokes.
  cairo_set_line_width(cairo, 0.5);
  // A year's label where its first payment is due.
  const std::size_t every = yearLabelEvery(series.years.size());
  std::size_t month = 0;
  for (std::size_t i = 0; i < series.years.size(); ++i) {
    if (i % every == 0) {
      yearLabel(cairo, plot, plot.left + monthWidth * static_cast<double>(month),
                series.years[i].year);
    }
    // The first year holds the payments from firstMonth to December: a start in July (7) gives 13
    // - 7 = 6, so the second year begins at month 6, and later ones follow 12 apart. This counts
    // on years without gaps, and it runs for unlabelled years too, or the later labels would
    // shift.
    month += i == 0 ? static_cast<std::size_t>(13 - series.firstMonth) : 12;
  }
}

// y is the baseline of the name; the colour square reaches from just below it to about the height
// of the text.
void legend(cairo_t* cairo, double x, double y, const Colour& colour, const std::string& name) {
  setColour(cairo, colour);
  cairo_rectangle(cairo, x, y - kLabelSize + 1, kLabelSize, kLabelSize);
  cairo_fill(cairo);
  cairo_set_source_rgb(cairo, 0, 0, 0);
  text(cairo, x + kLabelSize + 4, y, name);
}

// Each slot is split into a gap of 0.12, two bars of 0.38 and a gap of 0.12, which add up to 1.
// The boundary between the bars, x + bar, is therefore the slot's centre, and the year is labelled
// there.
void drawYears(cairo_t* cairo, const Plot& plot, const LoanSeries& series) {
  const std::size_t years = std::max<std::size_t>(series.years.size(), 1);
  const double slot = plot.width / static_cast<double>(years);
  const double bar = slot * 0.38;
  const std::size_t every = yearLabelEvery(series.years.size());
  for (std::size_t i = 0; i < series.years.size(); ++i) {
    const YearPaid& paid = series.years[i];
    const double x = plot.left + slot * static_cast<double>(i) + slot * 0.12;
    const double base = plot.y(0);
    setColour(cairo, kInterestColour);
    // A rectangle starts at its upper edge, so it begins at the value's y and extends down to the
    // line of 0.
    cairo_rectangle(cairo, x, plot.y(paid.interest), bar, base - plot.y(paid.interest));
    cairo_fill(cairo);
    setColour(cairo, kPrincipalColour);
    cairo_rectangle(cairo, x + bar, plot.y(paid.principal), bar, base - plot.y(paid.principal));
    cairo_fill(cairo);
    if (i % every == 0) yearLabel(cairo, plot, x + bar, paid.year);
  }
  legend(cairo, plot.left + plot.width - 180, plot.top - 6, kInterestColour, "interest");
  legend(cairo, plot.left + plot.width - 90, plot.top - 6, kPrincipalColour, "principal");
}

}  // namespace

// Works on the absolute value and puts the sign before the dollar sign, so -105 becomes "-$1.05".
std::string dollarLabel(std::int64_t cents) {
  std::string digits = std::to_string(std::llabs(cents) / 100);
  // Separators go in from the right, so an insertion does not move the places still to come:
  // "12345678" becomes "12345,678" and then "12,345,678".
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  std::string label = (cents < 0 ? "-$" : "$") + digits;
  const std::int64_t rest = std::llabs(cents) % 100;
  // to_string drops a leading zero, so 5 cents need ".0" in front to read ".05".
  if (rest != 0) label += (rest < 10 ? ".0" : ".") + std::to_string(rest);
  return label;
}

// Lays out two heading lines and then the two panels. For each panel the largest value is found
// first, drawPanel turns it into a scale and returns the Plot, and the curve or the bars are drawn
// with that Plot. The summary's amounts arrive as texts and pass through centsOf.
void drawLoanChart(cairo_t* cairo, const console::PageBox& box, const LoanSeries& series,
                   const console::PdfPages& pages) {
  const SummaryFigures& terms = series.summary;
  pages.selectFont(cairo, kTitleSize);
  text(cairo, box.left, box.top + kTitleSize,
       "Loan of " + dollarLabel(centsOf(terms.amount)) + " at " + terms.annualRate + "% for " +
           terms.months + " months");
  cairo_set_font_size(cairo, kLabelSize + 1);
  text(cairo, box.left, box.top + kTitleSize + 16,
       "Monthly payment " + dollarLabel(centsOf(terms.payment)) + " from " + series.firstPayment +
           ", total interest " + dollarLabel(centsOf(terms.totalInterest)));

  const double panelsTop = box.top + kTitleSize + 34;
  // What remains below the heading, less the gap between the panels, is shared equally.
  const double panelHeight = (box.top + box.height - panelsTop - kPanelGap) / 2;
  // The balances are searched as well as the amount, so a balance that grows above the amount
  // still fits the plot.
  std::int64_t largestBalance = centsOf(terms.amount);
  for (const std::int64_t balance : series.balances)
    largestBalance = std::max(largestBalance, balance);
  const Plot balance = drawPanel(cairo, box.left, panelsTop, box.width, panelHeight,
                                 "Balance after each payment", largestBalance);
  drawBalance(cairo, balance, series);

  // Interest and principal share one maximum, which lets their bars be compared on one scale.
  std::int64_t largestYear = 0;
  for (const YearPaid& paid : series.years)
    largestYear = std::max({largestYear, paid.interest, paid.principal});
  const Plot years = drawPanel(cairo, box.left, panelsTop + panelHeight + kPanelGap, box.width,
                               panelHeight, "Paid in each calendar year", largestYear);
  drawYears(cairo, years, series);
}

}  // namespace loantab
