// The painter's bytes played on a small model of an xterm-like terminal (the sequences of the
// xterm and tmux-256color entries: cursor moves, scroll regions, line feed and reverse index,
// erasing, colours and attributes, automatic margins with the delayed wrap), and the model's
// cells compared with the screen the painter was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/host/palette.hpp"
#include "console/host/terminal_capabilities.hpp"

namespace console {

/// Plays a script of screen operations (each byte chooses one, the next bytes its arguments) on
/// a Screen, presents it to a painter on a terminal of 80 columns and height lines (24 or 25)
/// after every few operations, and feeds the painter's bytes to the model. Returns an empty
/// string when the model showed every frame exactly, else what differed first.
std::string checkPainter(const TerminalCapabilities& caps, ColourDepth depth,
                         const std::uint8_t* script, std::size_t size, int height);

/// The painter's frames for the same script, each ended by a zero byte.
std::string paintedFrames(const TerminalCapabilities& caps, ColourDepth depth,
                          const std::uint8_t* script, std::size_t size, int height);

}  // namespace console
