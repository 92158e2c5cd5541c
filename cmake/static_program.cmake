# The static program of the Linux release tarball (cmake/linux_tarball.cmake): the release build's
# own objects, with its hardening, linked against the static C library so that it runs on any
# Linux of its architecture, in a container without a C library too. It needs nothing that a
# static C library cannot give (no name services, no locales loaded at run time, no dlopen): its
# link treats the C library's warnings about those as errors, and so any other warning of the
# linker's.
#
# What the compiler and the C library can link decides, by a check:
# - a static position-independent executable where the compiler finds the C library's start file
#   of one, rcrt1.o (Debian 12 has it for amd64, arm64, i386 and x32; a driver without it may
#   take -static-pie and link a dynamic program all the same);
# - a plain static program, at fixed addresses, elsewhere;
# - none where neither links without a warning (no static C library, for one).
# The program's own link may still meet a warning that the check's small program does not: on
# 32-bit PowerPC the static C library's makecontext forces an executable GOT, a writable and
# executable segment, and the link fails on it (doc/RELEASING.md).
#
# Sets quimbel_static_program (TRUE where there is one; never in instrumented builds, whose
# runtimes need shared libraries) and quimbel_static_link_option (-static-pie or -static).

set(quimbel_static_program FALSE)
if(quimbel_os STREQUAL "linux" AND NOT (QUIMBEL_SANITIZE OR QUIMBEL_FUZZ OR QUIMBEL_FUZZ_AFL))
  include(CheckCXXSourceCompiles)
  set(quimbel_static_check_source "#include <cstdio>\nint main() { return std::puts(\"\"); }")
  set(CMAKE_REQUIRED_QUIET ON)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=rcrt1.o
    OUTPUT_VARIABLE quimbel_static_pie_start OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(IS_ABSOLUTE "${quimbel_static_pie_start}" AND EXISTS "${quimbel_static_pie_start}")
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie -Wl,--fatal-warnings)
    check_cxx_source_compiles("${quimbel_static_check_source}" QUIMBEL_LINKS_STATIC_PIE)
  endif()
  if(QUIMBEL_LINKS_STATIC_PIE)
    set(quimbel_static_program TRUE)
    set(quimbel_static_link_option -static-pie)
  else()
    set(CMAKE_REQUIRED_LINK_OPTIONS -static -Wl,--fatal-warnings)
    check_cxx_source_compiles("${quimbel_static_check_source}" QUIMBEL_LINKS_STATIC)
    if(QUIMBEL_LINKS_STATIC)
      set(quimbel_static_program TRUE)
      set(quimbel_static_link_option -static)
    endif()
  endif()
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  unset(CMAKE_REQUIRED_QUIET)
  if(quimbel_static_program)
    message(STATUS "Static program: ${quimbel_static_link_option}")
  else()
    message(STATUS "Static program: none (the C library links none without a warning)")
  endif()
endif()
