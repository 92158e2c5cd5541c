# The static program of the Linux release tarball (cmake/linux_tarball.cmake): the release build's
# own objects, with its hardening, linked against the static C library so that it runs on any
# Linux of its architecture, in a container without a C library too. It needs nothing that a
# static C library cannot give (no name services, no locales loaded at run time, no dlopen): the
# link treats the C library's warnings about those as errors.
#
# It is a static position-independent executable where the compiler and the architecture's C
# library can link one (the start file rcrt1.o: Debian 12 has it for amd64, arm64, i386 and x32),
# and a plain static program elsewhere, at fixed addresses. What the link can do decides, by a
# check; quimbel_static_link_option says which.
#
# Sets quimbel_static_program (TRUE where there is one: Linux builds that are not instrumented,
# whose runtimes need shared libraries).

set(quimbel_static_program FALSE)
if(quimbel_os STREQUAL "linux" AND NOT (QUIMBEL_SANITIZE OR QUIMBEL_FUZZ OR QUIMBEL_FUZZ_AFL))
  set(quimbel_static_program TRUE)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("#include <cstdio>\nint main() { return std::puts(\"\"); }" QUIMBEL_LINKS_STATIC_PIE)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  unset(CMAKE_REQUIRED_QUIET)
  if(QUIMBEL_LINKS_STATIC_PIE)
    set(quimbel_static_link_option -static-pie)
  else()
    set(quimbel_static_link_option -static)
  endif()
  message(STATUS "Static program: ${quimbel_static_link_option}")
endif()
