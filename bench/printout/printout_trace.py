"""System calls and time of LOANTAB's printout, from a trace of the whole run.

  printout_trace.py strace FILE          a trace of `strace -f -tt -T -s 0 -o FILE`
  printout_trace.py perf FILE PROMPTS    `perf script` of the enter tracepoints of read (fd 0)
                                         and poll (with a time limit), PROMPTS new sheets

The system calls are counted from the read of the key that starts the printout (the last
terminal read before the first printer write) to the terminal write of "printing Complete" (the
last before the five seconds' wait that follows it). The busy time runs from that key to that
wait, less the waits for a key at the new-sheet prompts. Prints one line of key=value figures.
"""
import collections
import re
import sys

READ, WRITE, CLOSE, POLL = 0, 1, 3, 7
NAMES = {'read': READ, 'write': WRITE, 'close': CLOSE, 'poll': POLL}
NO_LIMIT = 0xFFFFFFFF  # a poll's -1 as perf shows it (strace's is mapped to it)
COMPLETE_WAIT = range(4900, 5001)  # the poll of the wait after "printing Complete", in ms


def strace_calls(lines):
    """(start, end, number or name, [first args]) from strace -f -tt -T; unfinished calls joined."""
    call = re.compile(r'^\d+\s+(\d+):(\d+):([\d.]+) (\w+)\((.*)\) += [^<]*<([\d.]+)>$')
    for line in lines:
        m = call.match(line)
        if not m:
            continue
        start = int(m[1]) * 3600 + int(m[2]) * 60 + float(m[3])
        args = [a.strip() for a in m[5].split(',')]
        first = [int(args[0]) if args[0].isdigit() else -1]
        if m[4] == 'poll':  # [{fd=0, ...}, {...}], 2, TIMEOUT
            timeout = int(args[-1]) if args[-1].lstrip('-').isdigit() else 0
            first = [0, 0, NO_LIMIT if timeout < 0 else timeout]
        yield start, start + float(m[6]), NAMES.get(m[4], m[4]), first


def perf_events(lines):
    """(time, 'key' or 'wait' or 'complete') from perf script of the enter tracepoints of read
    (fd 0 only) and poll (a time limit only)."""
    event = re.compile(r'\s([\d.]+): syscalls:sys_enter_(read|poll): .*?(?:timeout_msecs: (0x[0-9a-f]+))?$')
    for line in lines:
        m = event.search(line)
        if not m:
            continue
        if m[2] == 'read':
            yield float(m[1]), 'key'
        elif int(m[3], 16) == NO_LIMIT:
            yield float(m[1]), 'wait'
        elif int(m[3], 16) in COMPLETE_WAIT:
            yield float(m[1]), 'complete'


def busy_time(events, prompts):
    """From the key that starts the printout (the key before the prompts' keys) to the wait after
    "printing Complete", less each prompt's wait (from its poll to the read of its key)."""
    end = next(i for i, e in enumerate(events) if e[1] == 'complete')
    keys = [i for i in range(end) if events[i][1] == 'key'][-(prompts + 1):]
    waits = 0.0
    for k in keys[1:]:
        wait = max(i for i in range(k) if events[i][1] == 'wait')
        waits += events[k][0] - events[wait][0]
    return events[end][0] - events[keys[0]][0] - waits


def printout_span(calls):
    writes = collections.Counter(c[3][0] for c in calls if c[2] == WRITE)
    printer = max((fd for fd in writes if fd > 2), key=lambda fd: writes[fd])
    first = next(i for i, c in enumerate(calls) if c[2] == WRITE and c[3][0] == printer)
    start = max(i for i in range(first) if calls[i][2] == READ and calls[i][3][0] == 0)
    wait = next(i for i, c in enumerate(calls)
                if i > first and c[2] == POLL and c[3][2] in COMPLETE_WAIT)
    end = max(i for i in range(wait) if calls[i][2] == WRITE and calls[i][3][0] == 1)
    return printer, calls[start:end + 1]


def main():
    kind, path = sys.argv[1], sys.argv[2]
    with open(path, errors='replace') as f:
        lines = f.readlines()
    if kind == 'perf':
        print(f'busy_ms={busy_time(list(perf_events(lines)), int(sys.argv[3])) * 1e3:.3f}')
        return
    printer, span = printout_span(list(strace_calls(lines)))
    lines = sum(1 for c in span if c[2] == WRITE and c[3][0] == printer)
    kinds = collections.Counter()
    for c in span:
        if c[2] == WRITE:
            kinds['printer_writes' if c[3][0] == printer else 'terminal_writes'] += 1
        else:
            kinds[{READ: 'reads', POLL: 'polls'}.get(c[2], 'other')] += 1
    figures = ' '.join(f'{k}={v}' for k, v in sorted(kinds.items()))
    print(f'lines={lines} calls={len(span)} per_line={len(span) / lines:.2f} {figures}')


main()
