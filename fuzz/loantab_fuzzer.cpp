// LOANTAB on the headless host fed random keys, with printer faults injected (program_fuzzer.hpp).
#include "fuzz/program_fuzzer.hpp"
#include "loantab/menu.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::fuzzProgram(loantab::run, "LOANTAB", data, size);
}
