// Figures and texts written for other programs: CSV fields (RFC 4180) and JSON strings and numbers.
#pragma once

#include <string>
#include <string_view>

namespace console {

/// The text as one CSV field: in double quotes, with quotes doubled, when it holds a comma, a
/// quote, a CR or an LF; otherwise unchanged.
std::string csvField(std::string_view text);

/// The two lower-case hex digits of a byte, for escapes such as \xNN and \u00NN.
std::string hexByte(unsigned char byte);

/// The text as a JSON string, quotes included: quote, backslash and control characters escaped.
std::string jsonString(std::string_view text);
void appendJsonString(std::string& out, std::string_view text);

/// A figure as the programs write it ("12.5", ".5", "-.5", "1.5E+07") as a JSON number: a 0 is put
/// before a leading point; the rest is already JSON's form.
std::string jsonNumber(std::string_view figure);
void appendJsonNumber(std::string& out, std::string_view figure);

}  // namespace console
