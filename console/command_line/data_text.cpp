// CSV fields and JSON texts.
#include "console/command_line/data_text.hpp"

namespace console {

// Builds CSV fields and JSON strings and numbers byte by byte, without checking the encoding. The
// JSON functions that return a string wrap the appending ones, which add to what the caller's
// string already holds.
std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    field += c;
    if (c == '"') field += '"';
  }
  return field + "\"";
}

std::string hexByte(unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  return {kHex[byte >> 4], kHex[byte & 0xf]};
}

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t plain = 0;  // the start of the run of characters that need no escape
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c != '"' && c != '\\' && byte >= 0x20) continue;
    // Copies the waiting run in one piece, then restarts it after the escaped character; the
    // append after the loop writes the last run.
    out.append(text, plain, i - plain);
    plain = i + 1;
    if (byte < 0x20) {
      out += "\\u00" + hexByte(byte);
    } else {
      out += '\\';
      out += c;
    }
  }
  out.append(text, plain);
  out += '"';
}

std::string jsonString(std::string_view text) {
  std::string json;
  appendJsonString(json, text);
  return json;
}

void appendJsonNumber(std::string& out, std::string_view figure) {
  if (figure.starts_with('-')) {
    out += '-';
    figure.remove_prefix(1);
  }
  // The sign is already written, so the point is in front for "-.5" too, which becomes "-0.5".
  if (figure.starts_with('.')) out += '0';
  out += figure;
}

std::string jsonNumber(std::string_view figure) {
  std::string number;
  appendJsonNumber(number, figure);
  return number;
}

}  // namespace console
