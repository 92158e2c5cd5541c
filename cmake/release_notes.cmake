# NEWS.md holds the release notes, newest first:
#
#   ## 1.0.0 (2026-12-18)
#
#   - A change, continued on
#     lines indented by two blanks.
#
# quimbel_read_release_notes() checks that the latest entry names PROJECT_VERSION (configuring
# fails otherwise, so the version is written only in project()), writes the Debian changelog of
# every entry and gives the latest entry's date (the manual page's). Included from CMakeLists.txt;
# runs at configure time.

include(${CMAKE_CURRENT_LIST_DIR}/text_lines.cmake)

# The date of a changelog trailer, "Fri, 18 Dec 2026 00:00:00 +0000", from 2026-12-18. The day
# of the week is Sakamoto's method; lintian checks it.
function(quimbel_debian_date year month day out_var)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  set(names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  list(GET names ${index} month_name)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  list(GET weekdays ${weekday} weekday_name)
  set(${out_var} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# quimbel_read_release_notes(NEWS_FILE CHANGELOG_FILE REVISION MAINTAINER [LATEST_DATE_VAR])
# LATEST_DATE_VAR, when given, is set to the latest entry's date, as YYYY-MM-DD.
function(quimbel_read_release_notes news_file changelog_file revision maintainer)
  quimbel_file_lines(${news_file} lines)
  set(changelog "")
  set(latest "")
  set(in_entry FALSE)
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    set(where "${news_file}:${line_number}")
    if(line MATCHES "^## ")
      if(NOT line MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
        message(FATAL_ERROR "${where}: a release heading is \"## VERSION (YYYY-MM-DD)\", not \"${line}\"")
      endif()
      set(version ${CMAKE_MATCH_1})
      set(year ${CMAKE_MATCH_2})
      set(month ${CMAKE_MATCH_3})
      set(day ${CMAKE_MATCH_4})
      set(iso_date ${year}-${month}-${day})
      # The trailer writes the day without a leading zero: "Fri, 8 Dec 2026".
      string(REGEX REPLACE "^0" "" month "${month}")
      string(REGEX REPLACE "^0" "" day "${day}")
      quimbel_debian_date(${year} ${month} ${day} date)
      if(in_entry)
        string(APPEND changelog "\n -- ${maintainer}  ${entry_date}\n\n")
      endif()
      if(latest STREQUAL "")
        set(latest ${version})
        set(latest_date ${iso_date})
      endif()
      string(APPEND changelog "${PROJECT_NAME} (${version}-${revision}) unstable; urgency=medium\n\n")
      set(entry_date "${date}")
      set(in_entry TRUE)
    elseif(in_entry AND line MATCHES "^- (.*)$")
      string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
    elseif(in_entry AND line MATCHES "^  ([^ ].*)$")
      string(APPEND changelog "    ${CMAKE_MATCH_1}\n")
    elseif(in_entry AND NOT line STREQUAL "")
      message(FATAL_ERROR "${where}: an entry holds \"- \" items and their continuation lines "
        "indented by two blanks, not \"${line}\"")
    endif()
  endforeach()
  if(NOT in_entry)
    message(FATAL_ERROR "${news_file} has no release entry (\"## VERSION (YYYY-MM-DD)\")")
  endif()
  if(NOT latest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${news_file}: the latest release entry is ${latest}, but project() in "
      "CMakeLists.txt says ${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION} at the top")
  endif()
  string(APPEND changelog "\n -- ${maintainer}  ${entry_date}\n")
  string(REPLACE "`" "" changelog "${changelog}")
  quimbel_lines_restore("${changelog}" changelog)
  # Debian's change lines are at most 80 columns; the NEWS.md line that breaks it is named.
  string(REPLACE "\n" ";" out_lines "${changelog}")
  foreach(out_line IN LISTS out_lines)
    string(LENGTH "${out_line}" length)
    if(length GREATER 80 AND out_line MATCHES "^  ")
      message(FATAL_ERROR "${news_file}: this line is too long for the Debian changelog "
        "(${length} columns, at most 80 with its indentation): ${out_line}")
    endif()
  endforeach()
  file(WRITE ${changelog_file} "${changelog}")
  if(ARGC GREATER 4)
    set(${ARGV4} ${latest_date} PARENT_SCOPE)
  endif()
endfunction()
