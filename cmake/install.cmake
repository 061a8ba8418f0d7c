# Files installed compressed as Debian ships them: gzip -n -9, without name or time stamp, so the
# same input always gives the same bytes.
find_program(LW_GZIP gzip)
if(NOT LW_GZIP)
  message(FATAL_ERROR "gzip is needed to compress the manual pages")
endif()

# lw_install_gzipped(FILE DESTINATION): FILE, a file of the build tree, compressed to FILE.gz when
# the project is built and installed in DESTINATION.
function(lw_install_gzipped file destination)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND ${LW_GZIP} -n -9 -k -f ${file}
    DEPENDS ${file}
    VERBATIM)
  add_custom_target(gzip_${name} ALL DEPENDS ${file}.gz)
  install(FILES ${file}.gz DESTINATION ${destination})
endfunction()
