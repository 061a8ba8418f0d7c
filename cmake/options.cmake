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
# The optimized builds are linked with link-time optimization: a row's path crosses the files of
# several libraries (report, channel, screen, painter, printer), and inlining across them takes a
# tenth or more off a printed, viewed or batch row. The sanitizers' and the fuzzers' builds, made
# to find faults, keep their files apart.
if(LW_LTO AND NOT LW_SANITIZE AND NOT LW_BUILD_FUZZERS
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  include(CheckIPOSupported)
  check_ipo_supported(RESULT lw_ipo OUTPUT lw_ipo_output LANGUAGES CXX)
  if(lw_ipo)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  else()
    message(STATUS "No link-time optimization: ${lw_ipo_output}")
  endif()
endif()

# Sets the warnings and the number model's floating point rules on a target.
function(lw_set_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion -Wswitch-enum)
  # The figures depend on exact IEEE arithmetic: no contraction into fused operations, no fast math.
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
  if(LW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# lw_headers(TARGET HEADER...): the include root of the target: links to the given headers (paths
# from the current source folder), under their paths from the repository's root, in a folder of
# the build tree that holds nothing else. A target reaches another's headers only by linking it,
# so an include of a header it does not link is not found.
function(lw_headers target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  foreach(header IN LISTS ARGN)
    if(NOT IS_ABSOLUTE ${header})
      set(header ${CMAKE_CURRENT_SOURCE_DIR}/${header})
    endif()
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${header})
    get_filename_component(folder ${root}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${header} ${root}/${name} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# lw_folder_headers(TARGET): the target's include root holds every header of the current folder
# (not of the folders below it).
function(lw_folder_headers target)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.hpp)
  lw_headers(${target} ${headers})
endfunction()
