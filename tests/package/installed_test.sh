#!/usr/bin/env bash
# The Debian package as installed: unpacked into a scratch root, its loantab answers --version
# with the build's version, every manual page formats without a warning, and an installed
# program shows its first screen in tmux. Then cmake --install of the build directory into a
# DESTDIR under another prefix gives the same layout.
#   tests/package/installed_test.sh PACKAGE.deb BUILD_DIR
source "$(dirname "$0")/../e2e/lib.sh"
deb=$1 build=$2

root="$E2E_DIR/root"
dpkg -x "$deb" "$root" || e2e_fail "dpkg -x $deb failed"
version=$(dpkg-deb -f "$deb" Version)

expect_success() { # DESCRIPTION COMMAND...: a check that is a command's success
  local what=$1; shift
  "$@" || e2e_fail "$what"
}

# Whatever the umask of the user who built it: every directory rwxr-xr-x, as Debian's policy asks.
loose=$(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print $1, $6 }')
expect_success "directories of the package not rwxr-xr-x: $loose" test -z "$loose"

expect_success "installed loantab --version" \
  test "$("$root/usr/bin/loantab" --version)" = "loantab (ledgerwright) $version"

pages=(man1/loantab.1 man1/quikpmt.1 man1/aprseek.1 man1/prepayr.1 man7/ledgerwright.7)
for page in "${pages[@]}"; do
  file="$root/usr/share/man/$page.gz"
  warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  expect_success "man -l $page: $warnings" test -z "$warnings"
  name=$(basename "$page" | cut -d. -f1)
  expect_success "man -l $page shows its NAME" \
    bash -c "MANWIDTH=80 man -l '$file' 2>/dev/null | grep -Eq '^ *$name +- '"
done

for program in loantab quikpmt aprseek prepayr; do
  expect_success "$program has a manual page" test -f "$root/usr/share/man/man1/$program.1.gz"
done
expect_success "copyright file" test -f "$root/usr/share/doc/ledgerwright/copyright"

e2e_start "$root/usr/bin/quikpmt"
e2e_wait_for "Amount Financed"
e2e_expect_row 3 "                     ║o    MONTHLY PAYMENT CALCULATOR    o║"
e2e_send C-c
e2e_wait_for "Hit any key"
sleep 0.5  # keys within a moment of the stop message count as typing still in progress
e2e_send Enter
e2e_wait_exit
e2e_expect_status 130

dest="$E2E_DIR/dest"
DESTDIR=$dest cmake --install "$build" --prefix /opt/lw >/dev/null || e2e_fail "cmake --install failed"
for file in bin/loantab bin/prepayr share/man/man1/aprseek.1.gz share/man/man7/ledgerwright.7.gz \
  share/doc/ledgerwright/README.md share/doc/ledgerwright/copyright; do
  expect_success "cmake --install: /opt/lw/$file" test -f "$dest/opt/lw/$file"
done
# gzip -n -9: no name flag, no time stamp, the "best compression" mark.
header=$(od -An -tx1 -N9 "$dest/opt/lw/share/man/man1/loantab.1.gz" | tr -d ' \n')
expect_success "the installed pages are gzip -n -9 (header $header)" test "$header" = 1f8b08000000000002
e2e_finish
