#!/usr/bin/env bash
# LOANTAB printing to a CUPS queue (LPT1 unset): a print scheduler of the test's own, in a
# temporary folder, on its own socket (CUPS_SERVER), with a raw queue whose backend keeps each
# job's bytes; no system printer is touched. The schedule must arrive whole, as UTF-8 text.
# With no scheduler, with the queue refusing jobs (cupsreject) and with the queue removed while
# printing, LOANTAB shows the printer fault screen; once the queue takes jobs again, Enter
# completes the printout. The job has a form feed after each sheet but the last; on a queue that
# filters text into PDF (the generic PDF driver), every sheet is one page, on A4 and on Letter. Skipped where the scheduler cannot run: not root, or no CUPS packages.
source "$(dirname "$0")/lib.sh"
golden=$(dirname "$0")/../loantab/golden
pdf_driver=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
fault="TURN PRINTER ON THEN PRESS ENTER TO CONTINUE"

skip() {
  echo "$E2E_NAME: skipped: $1"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "the print scheduler needs root (it runs its backends as user lp)"
for tool in cupsd lpadmin lpstat lp cupsaccept cupsreject; do
  command -v "$tool" >/dev/null 2>&1 || PATH=$PATH:/usr/sbin command -v "$tool" >/dev/null 2>&1 ||
    skip "$tool not found (packages cups-daemon and cups-client)"
done
export PATH=$PATH:/usr/sbin
getent passwd lp >/dev/null && getent group lp >/dev/null || skip "no user or group lp"
for device in /dev/usb/lp0 /dev/lp0; do
  [ -e "$device" ] && skip "$device exists, and LOANTAB would print there instead of the queue"
done

# The scheduler's folder must be readable by lp, so it is not the test's private work folder.
cups=$(mktemp -d "${TMPDIR:-/tmp}/lw-cups.XXXXXX")
chmod 755 "$cups"
cupsd_pid=
stop_cups() {
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
  fi
  rm -rf "$cups"
}
trap 'stop_cups; e2e_cleanup' EXIT

mkdir -p "$cups"/{spool,cache,state,log,out,home,bin/backend}
chown root:lp "$cups"/{spool,cache,state}
chmod 775 "$cups"/{spool,cache,state}
chown lp:lp "$cups/out"
ln -s /usr/lib/cups/filter "$cups/bin/filter"
ln -s /usr/lib/cups/daemon "$cups/bin/daemon"
cat >"$cups/cupsd.conf" <<CONF
Listen $cups/sock
LogLevel debug
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
cat >"$cups/cups-files.conf" <<CONF
ServerRoot $cups
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/spool
ServerBin $cups/bin
DataDir /usr/share/cups
User lp
Group lp
SystemGroup root
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
CONF
# The backend: with no arguments it names itself; otherwise it appends the job to the file
# after "keep:" in its device URI.
cat >"$cups/bin/backend/keep" <<'SH'
#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'direct keep "Unknown" "Job keeper"'
  exit 0
fi
out=${DEVICE_URI#keep:}
if [ -n "$6" ]; then cat "$6" >>"$out"; else cat >>"$out"; fi
SH
chmod 755 "$cups/bin/backend/keep"

export CUPS_SERVER=$cups/sock
unset LPT1 LPDEST PRINTER
export HOME=$cups/home  # no lpoptions of the user's

start_cups() {
  cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
  cupsd_pid=$!
  local tries
  for tries in $(seq 50); do
    lpstat -r 2>/dev/null | grep -q "scheduler is running" && return 0
    sleep 0.1
  done
  e2e_fail "the print scheduler did not start: $(cat "$cups/log/cupsd.out")"
  e2e_finish
}

add_queue() {
  lpadmin -p test -E -v "keep:$cups/out/job.prn" -m raw 2>/dev/null
  lpadmin -d test
}

answer() {
  e2e_wait_for "$1"
  e2e_type "$2"
  e2e_send Enter
}

enter_terms() {
  answer "AMOUNT OF LOAN" 1000
  answer "ANNUAL INTEREST RATE" 12
  answer "TIME IN MONTHS" "$1"
  answer "                                   >" "jul 1995"
  e2e_wait_for "Turn on printer and press any key"
}

# The queue's copy of the job, once it has the size of the expected one.
check_job() {
  local name=$1 months=$2 want=$E2E_DIR/want
  awk '{ if (sheetEnded) printf "\f"; printf "%s\r\n", $0; sheetEnded = 0 }
       /^ +PAGE +[0-9]+ *$/ { sheetEnded = 1 }' "$golden/printout_$months.txt" >"$want"
  local size tries
  size=$(stat -c %s "$want")
  for tries in $(seq 100); do
    [ "$(stat -c %s "$cups/out/job.prn" 2>/dev/null || echo 0)" -ge "$size" ] && break
    sleep 0.1
  done
  e2e_check "$name: the queue's job" "$(od -An -c "$want")" "$(od -An -c "$cups/out/job.prn" 2>/dev/null)"
  rm -f "$cups/out/job.prn"
}

e2e_start -e "CUPS_SERVER=$cups/sock" -e "HOME=$HOME" loantab

# No scheduler: no printer when the channel opens.
e2e_wait_for "SELECT:  S P R or Q"
e2e_send p
e2e_wait_for "$fault"
e2e_expect_text 14 30 "OR Q TO RETURN TO DOS"
start_cups
add_queue
e2e_send Enter
e2e_wait_gone "$fault"
enter_terms 120
e2e_send x
e2e_print_until_fault_or_end
e2e_check "120 months" complete "$outcome"
e2e_wait_for "SELECT:  S P R or Q" 8
check_job "120 months" 120

# A queue that refuses jobs: the fault at the end; Enter once it takes them again.
cupsreject test
e2e_send p
enter_terms 12
e2e_send x
e2e_print_until_fault_or_end
e2e_check "refused" fault "$outcome"
cupsaccept test
e2e_send Enter
e2e_wait_gone "$fault"
e2e_print_until_fault_or_end
e2e_check "accepted again" complete "$outcome"
e2e_wait_for "SELECT:  S P R or Q" 8
check_job "accepted again" 12

# The queue removed after the printout began: the fault at the end; Enter once it is back.
e2e_send p
enter_terms 12
lpadmin -x test
e2e_send x
e2e_print_until_fault_or_end
e2e_check "removed" fault "$outcome"
add_queue
e2e_send Enter
e2e_wait_gone "$fault"
e2e_print_until_fault_or_end
e2e_check "added again" complete "$outcome"
e2e_wait_for "SELECT:  S P R or Q" 8
check_job "added again" 12

# A queue that makes PDF pages of the text: a page per sheet, each with its sheet's lines (the
# filter's font has no map back to the characters, so the lines are counted, not read).
check_pages() {
  local name=$1 months=$2 media=$3 pdf=$cups/out/job.pdf tries
  for tries in $(seq 100); do
    pdfinfo "$pdf" >/dev/null 2>&1 && [ -z "$(lpstat -o pdf 2>/dev/null)" ] && break
    sleep 0.1
  done
  awk -v to="$E2E_DIR/sheet" '{ print > (to "." n + 1) } /^ +PAGE +[0-9]+ *$/ { close(to "." n + 1); n++ }' \
    "$golden/printout_$months.txt"
  local sheets page
  sheets=$(ls "$E2E_DIR"/sheet.* | wc -l)
  e2e_check "$name: pages" "$sheets" "$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')"
  e2e_check "$name: paper" "$media" \
    "$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Page size:.*(\(.*\))$/\1/p' | sed 's/^letter$/Letter/')"
  for page in $(seq "$sheets"); do
    e2e_check "$name: lines on page $page" "$(grep -c '[^[:space:]]' "$E2E_DIR/sheet.$page")" \
      "$(pdftotext -layout -f "$page" -l "$page" "$pdf" - 2>/dev/null | tr -d '\f' | grep -c '[^[:space:]]')"
  done
  rm -f "$pdf" "$E2E_DIR"/sheet.*
}
if command -v pdfinfo >/dev/null && [ -f "$pdf_driver" ]; then
  for media in A4 Letter; do
    lpadmin -p pdf -E -v "keep:$cups/out/job.pdf" -P "$pdf_driver" -o "media=$media" 2>/dev/null
    lpadmin -d pdf
    for months in 37 120; do
      e2e_send p
      enter_terms "$months"
      e2e_send x
      e2e_print_until_fault_or_end
      e2e_check "PDF queue, $media, $months months" complete "$outcome"
      e2e_wait_for "SELECT:  S P R or Q" 8
      check_pages "PDF queue, $media, $months months" "$months" "$media"
    done
  done
else
  echo "$E2E_NAME: the PDF queue is not tried: no poppler-utils or no generic PDF driver (cups-filters)"
fi

e2e_send q
e2e_wait_exit 10
e2e_expect_status 0
e2e_expect_terminal_restored
e2e_finish
