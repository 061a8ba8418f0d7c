# Compiler settings shared by every target of the project.

if(LW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
# The fuzzing build: every library gets libFuzzer's coverage and the sanitizers; only the fuzzers
# link libFuzzer's main (fuzz/CMakeLists.txt).
if(LW_BUILD_FUZZERS)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Sets the include root, the warnings and the number model's floating point rules on a target.
function(lw_set_options target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion -Wswitch-enum)
  # The figures depend on exact IEEE arithmetic: no contraction into fused operations, no fast math.
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
  if(LW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
