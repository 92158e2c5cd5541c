# Markdown turned into plain text, line by line, for the READMEs of the release files
# (cmake/windows_readme.cmake, cmake/linux_readme.cmake). The lines come as a list from
# quimbel_file_lines (cmake/text_lines.cmake), their brackets as its stand-ins.
#
#   quimbel_markdown_heading(LINE LEVEL_VAR TEXT_VAR)   a heading's level (its #s) and text, or 0
#   quimbel_markdown_plain(LINE OUT_VAR)                without backquotes, and a link's text alone
#   quimbel_markdown_underline(TEXT CHARACTER OUT_VAR)  a line of CHARACTER as long as TEXT
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/text_lines.cmake)

function(quimbel_markdown_heading line level_var text_var)
  set(level 0)
  set(text "")
  if(line MATCHES "^(#+) (.*)$")
    string(LENGTH "${CMAKE_MATCH_1}" level)
    set(text "${CMAKE_MATCH_2}")
  endif()
  set(${level_var} ${level} PARENT_SCOPE)
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

function(quimbel_markdown_plain line out_var)
  string(REPLACE "`" "" line "${line}")
  set(open "${quimbel_lines_open_bracket}")
  set(close "${quimbel_lines_close_bracket}")
  string(REGEX REPLACE "${open}([^<]*)${close}\\([^)]*\\)" "\\1" line "${line}")
  set(${out_var} "${line}" PARENT_SCOPE)
endfunction()

function(quimbel_markdown_underline text character out_var)
  string(LENGTH "${text}" length)
  string(REPEAT "${character}" ${length} line)
  set(${out_var} "${line}" PARENT_SCOPE)
endfunction()
