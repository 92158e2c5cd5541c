# The version resource of the Windows programs, written at configure time from its one template
# (cmake/windows_version.rc.in): the version from project(), the copyright line of LICENSE, the
# program's names and its description.
#
# quimbel_windows_version(LICENSE DESCRIPTION OUTPUT) writes OUTPUT, a resource script for windres.

function(quimbel_windows_version license description output)
  file(STRINGS ${license} copyright_lines REGEX "^Copyright ")
  list(LENGTH copyright_lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${license} should hold one \"Copyright ...\" line for the version resource, it holds ${count}")
  endif()
  # A resource script's string ends at a double quote, and takes a backslash as an escape.
  foreach(text copyright_lines description)
    if("${${text}}" MATCHES "[\"\\\\]")
      message(FATAL_ERROR "the version resource cannot hold \"${${text}}\": no double quote or backslash")
    endif()
  endforeach()
  set(quimbel_copyright_line "${copyright_lines}")
  set(quimbel_file_description "${description}")
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/windows_version.rc.in ${output} @ONLY)
endfunction()
