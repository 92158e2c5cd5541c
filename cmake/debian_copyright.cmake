# quimbel_debian_copyright(LICENSE_FILE OUTPUT_FILE CONTACT) writes the package's
# /usr/share/doc/quimbel/copyright in Debian's machine-readable format from LICENSE, so that the
# licence text and its copyright line are written once. Runs at configure time.
function(quimbel_debian_copyright license_file output_file contact)
  file(READ ${license_file} text)
  string(STRIP "${text}" text)
  if(text MATCHES "[][;]")
    message(FATAL_ERROR "${license_file}: brackets and semicolons are not expected in the licence")
  endif()
  string(REPLACE "\n" ";" lines "${text}")
  set(holders "")
  set(body "")
  set(in_body FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^Copyright \\(c\\) (.+)$")
      set(holders ${CMAKE_MATCH_1})
      set(in_body TRUE)
    elseif(in_body)
      # The licence text is a field continuation: each line indented by one blank, and an
      # empty line written as " .".
      if(line STREQUAL "")
        string(APPEND body " .\n")
      else()
        string(APPEND body " ${line}\n")
      endif()
    endif()
  endforeach()
  if(holders STREQUAL "")
    message(FATAL_ERROR "${license_file} has no \"Copyright (c) YEAR HOLDERS\" line")
  endif()
  # The first body line is the empty line after the copyright line.
  string(REGEX REPLACE "^ \\.\n" "" body "${body}")
  file(WRITE ${output_file}
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: ${PROJECT_NAME}\n"
    "Upstream-Contact: ${contact}\n"
    "\n"
    "Files: *\n"
    "Copyright: ${holders}\n"
    "License: Expat\n"
    "${body}")
endfunction()
