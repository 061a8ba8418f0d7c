#!/usr/bin/env python3
"""Exact cents and extra payments of the built loantab, against a ledger figured here with
Python's exact fractions (no code of the program): every row's cents, the totals, the ending at
0.00, and what extras save; and the exact payment of quikpmt. Usage: exact_cents_test.py LOANTAB
QUIKPMT"""
import json
import subprocess
import sys
from fractions import Fraction
from math import floor

LOANTAB = sys.argv[1]
QUIKPMT = sys.argv[2]
failures = []


def check(name, want, got):
    if want != got:
        failures.append(f"{name}: want {want!r}, got {got!r}")


def cents(x):
    """Half up (towards plus infinity on a tie) to whole cents, as a Fraction in currency units."""
    return Fraction(floor(x * 100 + Fraction(1, 2)), 100)


def ledger(amount, rate, months, extras=None):
    """The rows of the exact ledger: (payment, interest, principal, extra, balance)."""
    a = Fraction(amount)
    r = Fraction(rate) / 1200
    if r == 0:
        level = cents(a / months)
    else:
        level = cents(a * r / (1 - (1 + r) ** -months))
    rows = []
    balance = a
    for k in range(1, months + 1):
        interest = cents(balance * r)
        pay = level
        extra = Fraction((extras or {}).get(k, 0))
        last = k == months or balance + interest <= pay + extra
        if last and balance + interest <= pay:
            pay, extra = balance + interest, Fraction(0)
        elif last and balance + interest <= pay + extra:
            extra = balance + interest - pay
        elif last:
            pay = balance + interest - extra
        principal = pay - interest
        balance = balance - principal - extra
        rows.append((pay, interest, principal, extra, balance))
        if last:
            break
    return level, rows


def money(x):
    """A Fraction of whole cents as the program writes it: two decimals, no grouping."""
    sign = "-" if x < 0 else ""
    c = abs(int(x * 100))
    return f"{sign}{c // 100}.{c % 100:02d}"


def run(*args, program=LOANTAB):
    done = subprocess.run([program, *args], capture_output=True, text=True, stdin=subprocess.DEVNULL)
    return done.returncode, done.stdout, done.stderr


def schedule(*args):
    status, out, err = run("--format", "json", *args)
    if status != 0:
        failures.append(f"{args}: status {status}: {err.strip()}")
        return None
    return json.loads(out)


# amount, rate, months: a rate of 0, one month, 600 months, a payment that is a half-cent tie
# (100.05 / 10 = 10.005), interest that is a tie (1000.50 at 1 % a month), long loans.
LOANS = [
    ("1000", "0", "12"),
    ("100.05", "0", "10"),
    ("1000.50", "12", "12"),
    ("5000", "10", "1"),
    ("125000", "9", "360"),
    ("250000", "7.25", "600"),
    ("99999999", "50", "600"),
    ("0.01", "3", "2"),
    ("12345.67", "6.125", "84"),
]

for amount, rate, months in LOANS:
    name = f"exact {amount} {rate} {months}"
    got = schedule("--arith", "exact", amount, rate, months, "JUL 1995")
    if got is None:
        continue
    level, rows = ledger(amount, rate, int(months))
    summary = got["summary"]
    check(f"{name}: payment", money(level), f"{summary['payment']:.2f}")
    check(f"{name}: rows", len(rows), len(got["rows"]))
    for k, (want, row) in enumerate(zip(rows, got["rows"]), 1):
        pay, interest, principal, extra, balance = want
        shown = (row["payment"], row["interest"], row["principal"], row["balance"])
        check(f"{name}: row {k}", tuple(money(x) for x in (pay, interest, principal, balance)),
              tuple(f"{x:.2f}" for x in shown))
    total = sum(row[1] for row in rows)
    check(f"{name}: total interest", money(total), f"{summary['total_interest']:.2f}")
    check(f"{name}: ends at 0.00", "0.00", f"{got['rows'][-1]['balance']:.2f}")
    # The program's own interest column adds up to its own total.
    column = sum(round(row["interest"] * 100) for row in got["rows"])
    check(f"{name}: interest column", round(summary["total_interest"] * 100), column)
    check(f"{name}: last interest to date", summary["total_interest"],
          got["rows"][-1]["interest_to_date"])

# Extras in both arithmetics: the schedule shortens, no balance goes below zero, and the interest
# saved is the difference of the two totals.
EXTRAS = [
    (("125000", "9", "360"), ["--extra", "200"], {k: 200 for k in range(1, 361)}),
    (("125000", "9", "360"), ["--extra", "500@13-24", "--lump", "10000@JUL 2000"],
     {**{k: 500 for k in range(13, 25)}, 61: 10000}),
    (("1000", "12", "12"), ["--extra", "900@2"], {2: 900}),
    (("1000", "0", "12"), ["--lump", "5000@SEP 1995"], {3: 5000}),
]
for (amount, rate, months), options, extras in EXTRAS:
    for arith in ("exact", "legacy"):
        name = f"{arith} {amount} {rate} {months} {' '.join(options)}"
        plain = schedule("--arith", arith, amount, rate, months, "JUL 1995")
        what_if = schedule("--arith", arith, *options, amount, rate, months, "JUL 1995")
        if plain is None or what_if is None:
            continue
        saved_months = len(plain["rows"]) - len(what_if["rows"])
        check(f"{name}: months saved", saved_months, what_if["summary"]["months_saved"])
        check(f"{name}: shorter", True, saved_months > 0)
        saved = round(plain["summary"]["total_interest"] * 100) - \
            round(what_if["summary"]["total_interest"] * 100)
        check(f"{name}: interest saved", saved, round(what_if["summary"]["interest_saved"] * 100))
        negative = [row["number"] for row in what_if["rows"] if row["balance"] < 0]
        check(f"{name}: no balance below zero", [], negative)
        check(f"{name}: paid off", 0.0, what_if["rows"][-1]["balance"])
        if arith == "exact":
            level, rows = ledger(amount, rate, int(months), extras)
            check(f"{name}: rows", [tuple(money(x) for x in row) for row in rows],
                  [tuple(f"{row[key]:.2f}" for key in
                         ("payment", "interest", "principal", "extra", "balance"))
                   for row in what_if["rows"]])

# --compare: both schedules as their own forms give them, and differences that follow from them.
FIGURES = ("payment", "interest", "principal", "extra", "balance", "due", "interest_to_date")
for options, names in [([], ("legacy", "exact")), (["--extra", "300@7-30"], ("plain", "what_if")),
                       (["--arith", "exact", "--lump", "20000@JAN 2005"], ("plain", "what_if"))]:
    loan = ["125000", "9", "360", "JAN 2001"]
    name = f"compare {' '.join(options)}"
    both = schedule("--compare", *options, *loan)
    if both is None:
        continue
    first, second = (both[n] for n in names)
    arith = "exact" if "exact" in options else "legacy"
    alone = (schedule(*loan) if not options else schedule("--arith", arith, *loan),
             schedule("--arith", "exact", *loan) if not options else schedule(*options, *loan))
    check(f"{name}: sides as their own forms give them", [s["rows"] for s in alone],
          [first["rows"], second["rows"]])
    got = both["differences"]
    pairs = list(zip(first["rows"], second["rows"]))
    differing = [a["number"] for a, b in pairs
                 if any(round(a.get(f, 0) * 100) != round(b.get(f, 0) * 100) for f in FIGURES)]
    check(f"{name}: first differing payment", differing[0] if differing else None,
          got["first_differing_payment"])
    # The first of the largest, in row and figure order.
    largest = max([(abs(round(b.get(f, 0) * 100) - round(a.get(f, 0) * 100)), a["number"])
                   for a, b in pairs for f in FIGURES], key=lambda found: found[0])
    check(f"{name}: largest difference", largest,
          (abs(round(got["largest_difference"]["difference"] * 100)),
           got["largest_difference"]["payment"]))
    check(f"{name}: total interest", round(second["summary"]["total_interest"] * 100) -
          round(first["summary"]["total_interest"] * 100),
          round(got["total_interest"]["difference"] * 100))
    check(f"{name}: months", len(second["rows"]) - len(first["rows"]), got["months"]["difference"])
    check(f"{name}: final payment", second["rows"][-1]["payment"],
          got["final_payment"][names[1]])

status, out, err = run("--compare", "--format", "csv", "1000", "12", "12", "JUL 1995")
lines = out.splitlines()
header = lines[0].split(",")
for line in lines[1:]:
    row = dict(zip(header, line.split(",")))
    for figure in FIGURES:
        want = round(float(row[f"exact_{figure}"]) * 100) - round(float(row[f"legacy_{figure}"]) * 100)
        check(f"compare csv {row['number']} {figure}", want, round(float(row[f"diff_{figure}"]) * 100))

# quikpmt: the payment of the same formula, and the interest as payment x months - amount.
for amount, months, rate in [("10000", "12", "4.5"), ("1000", "48", "18"), ("1200", "12", "10"),
                             ("100.05", "10", "0.0000001"), ("250000", "600", "7.25")]:
    r = Fraction(rate) / 1200
    level = cents(Fraction(amount) * r / (1 - (1 + r) ** -int(months)))
    interest = level * int(months) - Fraction(amount)
    status, out, err = run("--arith", "exact", "--format", "json", amount, months, rate,
                           program=QUIKPMT)
    got = json.loads(out) if status == 0 else {}
    check(f"quikpmt {amount} {months} {rate}", (money(level), money(interest)),
          (f"{got.get('payment', 0):.2f}", f"{got.get('interest', 0):.2f}"))

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
