# A text file as a CMake list of its lines, for the release files made from the project's own
# Markdown. Its list and bracket characters would split or join CMake list items: they travel as
# stand-ins while the text is a list, and quimbel_lines_restore puts them back.
#
#   quimbel_file_lines(${file} lines)         # one item a line
#   quimbel_lines_restore("${text}" text)     # the characters back in a text made from them
include_guard(GLOBAL)

set(quimbel_lines_semicolon "<quimbel-semicolon>")
set(quimbel_lines_open_bracket "<quimbel-open-bracket>")
set(quimbel_lines_close_bracket "<quimbel-close-bracket>")

function(quimbel_file_lines file out_var)
  file(READ ${file} text)
  string(REPLACE ";" "${quimbel_lines_semicolon}" text "${text}")
  string(REPLACE "[" "${quimbel_lines_open_bracket}" text "${text}")
  string(REPLACE "]" "${quimbel_lines_close_bracket}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

function(quimbel_lines_restore text out_var)
  string(REPLACE "${quimbel_lines_semicolon}" ";" text "${text}")
  string(REPLACE "${quimbel_lines_open_bracket}" "[" text "${text}")
  string(REPLACE "${quimbel_lines_close_bracket}" "]" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()
