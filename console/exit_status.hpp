// The exit statuses of every program, in one place.
#pragma once

namespace console {

/// A program ended after the fatal error stop.
inline constexpr int kFatalStatus = 1;
/// The output of a command-line form could not be written (stdout closed or full).
inline constexpr int kWriteFailedStatus = 1;
/// A command line the program does not take.
inline constexpr int kUsageStatus = 2;
/// A program stopped by a break (Ctrl+C) or a stop signal's break.
inline constexpr int kBreakStatus = 130;

}  // namespace console
