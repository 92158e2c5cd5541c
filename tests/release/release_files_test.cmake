# Tests of the release files written at configure time: the Debian changelog from NEWS.md (dates,
# items, the version check and the errors that name the faulty line), the machine-readable
# copyright from LICENSE, the Windows README.txt from the Windows section of doc/WINDOWS.md, and
# the Linux tarball's README from README.md.
#
#   cmake -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch directory> -P release_files_test.cmake
#
# A case that must make configuring fail runs in a cmake of its own (-DERROR_CASE=<name>), since a
# fatal error ends the script.
cmake_minimum_required(VERSION 3.25)
set(PROJECT_NAME quimbel)
set(PROJECT_VERSION 2.1.0)
include(${SOURCE_DIR}/cmake/release_notes.cmake)
include(${SOURCE_DIR}/cmake/debian_copyright.cmake)
include(${SOURCE_DIR}/cmake/windows_readme.cmake)
include(${SOURCE_DIR}/cmake/linux_readme.cmake)
set(maintainer "Someone <someone@example.org>")

function(expect_equal name actual expected)
  if(NOT actual STREQUAL expected)
    message(SEND_ERROR "${name}:\n--- expected ---\n${expected}\n--- actual ---\n${actual}\n---")
  endif()
endfunction()

# ---- Cases that must fail, each in its own cmake ----------------------------------------------
set(good_entry "## 2.1.0 (2027-03-08)\n\n- A change.\n")
set(error_news_stale_version "# Notes\n\n## 2.0.0 (2027-03-08)\n\n- A change.\n")
set(error_news_bad_heading "## 2.1.0 - 2027-03-08\n\n- A change.\n")
set(error_news_stray_text "${good_entry}Not an item.\n")
string(REPEAT "x" 77 long_text)
set(error_news_long_line "${good_entry}- ${long_text}\n")
set(error_news_no_entry "# Notes\n\nNothing released yet.\n")
set(error_messages_stale_version "the latest release entry is 2.0.0, but project() in CMakeLists.txt says 2.1.0")
set(error_messages_bad_heading "NEWS.md:1: a release heading is")
set(error_messages_stray_text "NEWS.md:4: an entry holds")
set(error_messages_long_line "too long for the Debian changelog (81 columns")
set(error_messages_no_entry "has no release entry")

if(DEFINED ERROR_CASE)
  file(WRITE ${WORK_DIR}/${ERROR_CASE}/NEWS.md "${error_news_${ERROR_CASE}}")
  quimbel_read_release_notes(${WORK_DIR}/${ERROR_CASE}/NEWS.md ${WORK_DIR}/${ERROR_CASE}/changelog 1 "${maintainer}")
  message(STATUS "no error")
  return()
endif()

foreach(error_case stale_version bad_heading stray_text long_line no_entry)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DWORK_DIR=${WORK_DIR} -DERROR_CASE=${error_case}
      -P ${CMAKE_CURRENT_LIST_FILE}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  # cmake wraps its messages: compare with the blanks and line ends run together.
  string(REGEX REPLACE "[ \n]+" " " flat "${output}")
  string(FIND "${flat}" "${error_messages_${error_case}}" found)
  if(status EQUAL 0)
    message(SEND_ERROR "NEWS.md case ${error_case}: configuring went on:\n${output}")
  elseif(found EQUAL -1)
    message(SEND_ERROR "NEWS.md case ${error_case}: the error does not say \"${error_messages_${error_case}}\":\n${output}")
  endif()
endforeach()

# ---- The day of the week in the changelog's dates ---------------------------------------------
# year month day, and the trailer date; leap days and centuries included.
set(date_cases
  "2024 2 29|Thu, 29 Feb 2024 00:00:00 +0000"
  "2026 1 1|Thu, 1 Jan 2026 00:00:00 +0000"
  "2000 2 28|Mon, 28 Feb 2000 00:00:00 +0000"
  "2000 3 1|Wed, 1 Mar 2000 00:00:00 +0000"
  "2100 3 1|Mon, 1 Mar 2100 00:00:00 +0000"
  "1999 12 31|Fri, 31 Dec 1999 00:00:00 +0000"
  "2026 12 18|Fri, 18 Dec 2026 00:00:00 +0000")
foreach(date_case IN LISTS date_cases)
  string(REPLACE "|" ";" parts "${date_case}")
  list(GET parts 0 ymd)
  list(GET parts 1 expected)
  string(REPLACE " " ";" ymd "${ymd}")
  quimbel_debian_date(${ymd} actual)
  expect_equal("date ${date_case}" "${actual}" "${expected}")
endforeach()

# ---- The changelog: every entry, items and their continuations, no Markdown -------------------
file(WRITE ${WORK_DIR}/NEWS.md [=[
# Release notes

Text before the first entry, even `## 9.9.9 (2000-01-01)` within a line, is not an entry.

## 2.1.0 (2027-03-08)

- Reads `16#FF#`; writes [the result]
  on one line.
- Second change.

## 1.0.0 (2026-12-18)

- First release.
]=])
quimbel_read_release_notes(${WORK_DIR}/NEWS.md ${WORK_DIR}/changelog.Debian 3 "${maintainer}" latest_date)
# The manual page's date: the latest entry's, not the first heading-like text nor the oldest.
expect_equal("latest release date" "${latest_date}" "2027-03-08")
file(READ ${WORK_DIR}/changelog.Debian changelog)
expect_equal("changelog.Debian" "${changelog}" [=[
quimbel (2.1.0-3) unstable; urgency=medium

  * Reads 16#FF#; writes [the result]
    on one line.
  * Second change.

 -- Someone <someone@example.org>  Mon, 8 Mar 2027 00:00:00 +0000

quimbel (1.0.0-3) unstable; urgency=medium

  * First release.

 -- Someone <someone@example.org>  Fri, 18 Dec 2026 00:00:00 +0000
]=])

# ---- The copyright file: holders and the licence text as a field continuation -----------------
file(WRITE ${WORK_DIR}/LICENSE "MIT License\n\nCopyright (c) 2031 Some Holders\n\nFirst paragraph,\nits second line.\n\nSecond paragraph.\n")
quimbel_debian_copyright(${WORK_DIR}/LICENSE ${WORK_DIR}/copyright "${maintainer}")
file(READ ${WORK_DIR}/copyright copyright)
expect_equal("copyright" "${copyright}" [=[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: quimbel
Upstream-Contact: Someone <someone@example.org>

Files: *
Copyright: 2031 Some Holders
License: Expat
 First paragraph,
 its second line.
 .
 Second paragraph.
]=])

# ---- README.txt: the Windows section only, as plain text with CR LF ---------------------------
file(WRITE ${WORK_DIR}/WINDOWS.md [=[
# quimbel

## Build

Not in the zip.

## Windows

Run `quimbel.exe`; [twice].

### From `cmd`

```
C:\> quimbel.exe
## not a heading inside code
```

Ctrl-Z ends it.


## Building the Windows program

Not in the zip either.
]=])
quimbel_windows_readme(${WORK_DIR}/WINDOWS.md ${WORK_DIR}/README.txt)
# file(READ) drops CRs: the CR LF files are compared in hexadecimal.
file(READ ${WORK_DIR}/README.txt readme HEX)
string(JOIN "\r\n" expected_readme
  "quimbel 2.1.0 for Windows"
  "========================="
  ""
  "Run quimbel.exe; [twice]."
  ""
  "From cmd"
  "--------"
  ""
  "    C:\\> quimbel.exe"
  "    ## not a heading inside code"
  ""
  "Ctrl-Z ends it."
  "")
string(HEX "${expected_readme}" expected_readme)
expect_equal("README.txt (hexadecimal)" "${readme}" "${expected_readme}")

# The zip's own README.txt: the Windows user's part of doc/WINDOWS.md, and none of its build notes.
quimbel_windows_readme(${SOURCE_DIR}/doc/WINDOWS.md ${WORK_DIR}/zip-README.txt)
file(READ ${WORK_DIR}/zip-README.txt zip_readme)
foreach(kept "quimbel 2.1.0 for Windows" "quimbel.exe < input.txt" "Ctrl-Z ends the input")
  string(FIND "${zip_readme}" "${kept}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "the zip's README.txt, made from doc/WINDOWS.md, lacks \"${kept}\"")
  endif()
endforeach()
foreach(left_out "```" "cmake --workflow" "QUIMBEL_E2E_PROGRAM")
  string(FIND "${zip_readme}" "${left_out}" at)
  if(NOT at EQUAL -1)
    message(SEND_ERROR "the zip's README.txt, made from doc/WINDOWS.md, holds \"${left_out}\"")
  endif()
endforeach()

file(WRITE ${WORK_DIR}/LICENSE.in "Line one\n\nLine three\n")
quimbel_windows_text(${WORK_DIR}/LICENSE.in ${WORK_DIR}/LICENSE.txt)
file(READ ${WORK_DIR}/LICENSE.txt licence HEX)
string(HEX "Line one\r\n\r\nLine three\r\n" expected_licence)
expect_equal("LICENSE.txt (hexadecimal)" "${licence}" "${expected_licence}")

# ---- The Linux tarball's README: README.md's opening text and the sections named, as plain text --
set(quimbel_linux_readme_sections "Exit status" "From the tarball")
file(WRITE ${WORK_DIR}/README.md [=[
# quimbel

It computes `N!`; see [the manual](doc/quimbel.1) and [twice].

```
Enter N
```

## Build

Not in the tarball.

### From the tarball

Nested under a section that is left out, and taken.

## Exit status

- 0: a normal end;
  for example

  ```
  $ printf '5\n\n' | quimbel
  ## not a heading inside code
  ```



### Its details

A subsection of a section taken is taken too.

## Other documents

Not in the tarball either.
]=])
quimbel_linux_readme(${WORK_DIR}/README.md ${WORK_DIR}/README "quimbel 2.1.0 for Linux on x86_64")
file(READ ${WORK_DIR}/README linux_readme)
string(JOIN "\n" expected_linux_readme
  "quimbel 2.1.0 for Linux on x86_64"
  "================================="
  ""
  "It computes N!; see the manual and [twice]."
  ""
  "    Enter N"
  ""
  "From the tarball"
  "----------------"
  ""
  "Nested under a section that is left out, and taken."
  ""
  "Exit status"
  "-----------"
  ""
  "- 0: a normal end;"
  "  for example"
  ""
  "      $ printf '5\\n\\n' | quimbel"
  "      ## not a heading inside code"
  ""
  "Its details"
  "-----------"
  ""
  "A subsection of a section taken is taken too."
  "")
expect_equal("the Linux tarball's README" "${linux_readme}" "${expected_linux_readme}")

# The tarball's own README: the user's part of README.md, with the tarball's install, and none of
# the build's.
unset(quimbel_linux_readme_sections)
include(${SOURCE_DIR}/cmake/linux_readme.cmake)
quimbel_linux_readme(${SOURCE_DIR}/README.md ${WORK_DIR}/tarball-README "quimbel 2.1.0 for Linux on x86_64")
file(READ ${WORK_DIR}/tarball-README tarball_readme)
foreach(kept "N!=        120" "Exit status" "tar -xzf quimbel-" "raised STORAGE_ERROR : EXCEPTION_STACK_OVERFLOW")
  string(FIND "${tarball_readme}" "${kept}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "the tarball's README, made from README.md, lacks \"${kept}\"")
  endif()
endforeach()
foreach(left_out "```" "](" "cmake --workflow" "apt-get" "quimbel.exe")
  string(FIND "${tarball_readme}" "${left_out}" at)
  if(NOT at EQUAL -1)
    message(SEND_ERROR "the tarball's README, made from README.md, holds \"${left_out}\"")
  endif()
endforeach()
