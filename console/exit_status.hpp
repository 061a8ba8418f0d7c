// The exit statuses of every program, in one place.
#pragma once

namespace console {

/// A program ended after the fatal error stop.
inline constexpr int kFatalStatus = 1;
/// The output of a command-line form could not be written (stdout closed or full).
inline constexpr int kWriteFailedStatus = 1;
/// A command-line form whose figures failed, or a batch with a bad line.
inline constexpr int kFiguresFailedStatus = 1;
/// A command line the program does not take.
inline constexpr int kUsageStatus = 2;
/// The terminal could not be taken.
inline constexpr int kNoTerminalStatus = 2;
/// A stop by a signal: this plus the signal's number, as the shell reports.
inline constexpr int kSignalStatusBase = 128;
/// A program stopped by a break (Ctrl+C) or a stop signal's break.
inline constexpr int kBreakStatus = 130;

}  // namespace console
