// The rows `loantab --batch FILE` writes, computed with the financial package in double precision:
// for each loan of FILE (amount,rate,months,first payment after a header line) its level payment,
// and for each month the interest and principal of that payment, the balance, the payments still
// due and the interest to date, as CSV lines with the line number first. Writes to standard
// output; standard error gets the rows a second, timed inside the script.
//   node financial_rows.js FILE
'use strict';
const fs = require('fs');
const { pmt, ipmt, ppmt } = require('financial');

const kMonths = ['JAN', 'FEB', 'MAR', 'APR', 'MAY', 'JUN', 'JUL', 'AUG', 'SEP', 'OCT', 'NOV', 'DEC'];

function scheduleRows(lineNumber, amount, annualRate, months, firstMonth, firstYear, out) {
  const rate = annualRate / 1200;
  const payment = -pmt(rate, months, amount);
  let balance = amount;
  let interestToDate = 0;
  let month = firstMonth;
  let year = firstYear;
  for (let n = 1; n <= months; n++) {
    const interest = -ipmt(rate, n, months, amount);
    const principal = -ppmt(rate, n, months, amount);
    balance -= principal;
    interestToDate += interest;
    const due = payment * (months - n);
    out.push(`${lineNumber},${n},${kMonths[month]},${year},${payment.toFixed(2)},` +
             `${interest.toFixed(2)},${principal.toFixed(2)},${Math.abs(balance).toFixed(2)},` +
             `${due.toFixed(2)},${interestToDate.toFixed(2)}\n`);
    if (++month === 12) {
      month = 0;
      year++;
    }
  }
}

function main() {
  const lines = fs.readFileSync(process.argv[2], 'latin1').split('\n');
  const started = process.hrtime.bigint();
  let rows = 0;
  const out = [];
  process.stdout.write('line,number,month,year,payment,interest,principal,balance,due,interest_to_date\n');
  for (let i = 1; i < lines.length; i++) {
    const fields = lines[i].split(',');
    if (fields.length !== 4) continue;
    const [monthName, yearText] = fields[3].trim().split(/\s+/);
    const months = Number(fields[2]);
    scheduleRows(i + 1, Number(fields[0]), Number(fields[1]), months, kMonths.indexOf(monthName),
                 Number(yearText), out);
    rows += months;
    if (out.length >= 4096) {
      fs.writeSync(1, out.join(''));
      out.length = 0;
    }
  }
  fs.writeSync(1, out.join(''));
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  process.stderr.write(`financial: ${rows} rows in ${seconds.toFixed(3)} s, ` +
                       `${Math.round(rows / seconds)} rows/s\n`);
}

main();
