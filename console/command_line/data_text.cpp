// CSV fields and JSON texts.
#include "console/command_line/data_text.hpp"

namespace console {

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

std::string jsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      json += "\\u00" + hexByte(byte);
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string jsonNumber(std::string_view figure) {
  std::string number;
  if (figure.starts_with('-')) {
    number = "-";
    figure.remove_prefix(1);
  }
  if (figure.starts_with('.')) number += '0';
  return number + std::string(figure);
}

}  // namespace console
