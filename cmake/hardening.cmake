# The hardening that a build gets by default: the features of the target (quimbel_hardening_features,
# from the table in cmake/target.cmake) as compiler and linker flags. They go before the flags of
# the user or the distribution (CXXFLAGS, LDFLAGS, CMAKE_CXX_FLAGS, CMAKE_EXE_LINKER_FLAGS), so
# that those come last and win; -DQUIMBEL_HARDENING=OFF leaves them out.
#
# The instrumented builds (sanitizers, fuzzing) take none: their runtimes replace the C library's
# checked calls, and the hardening would only cost them speed.

option(QUIMBEL_HARDENING "Harden the program as the target's distribution does (stack protector, fortified calls, immediate binding...)" ON)

set(quimbel_hardening_compile_flags "")
set(quimbel_hardening_compile_only_flags "")
set(quimbel_hardening_link_flags "")
if(QUIMBEL_HARDENING AND NOT (QUIMBEL_SANITIZE OR QUIMBEL_FUZZ OR QUIMBEL_FUZZ_AFL))
  # The C library checks a call's sizes only in optimised code, and warns (an error under -Werror)
  # that it cannot otherwise; a user's own _FORTIFY_SOURCE is kept, not redefined.
  set(quimbel_fortify_level "")
  if("fortify-3" IN_LIST quimbel_hardening_features)
    set(quimbel_fortify_level 3)
  elseif("fortify" IN_LIST quimbel_hardening_features)
    set(quimbel_fortify_level 2)
  endif()
  if(quimbel_fortify_level AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"
     AND NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    # Level 3 needs the compiler's dynamic object sizes (g++ 12, clang 9 and later); with an older
    # compiler the C library warns that it falls back on 2, an error under -Werror. What the
    # compiler and the C library make of it decides, not the compiler's name.
    if(quimbel_fortify_level EQUAL 3)
      include(CheckCXXSourceCompiles)
      set(CMAKE_REQUIRED_FLAGS "-O2 -D_FORTIFY_SOURCE=3 -Werror")
      set(CMAKE_REQUIRED_QUIET ON)
      check_cxx_source_compiles("#include <cstring>\nint main() { return 0; }"
        QUIMBEL_HAS_FORTIFY_3)
      unset(CMAKE_REQUIRED_FLAGS)
      unset(CMAKE_REQUIRED_QUIET)
      if(NOT QUIMBEL_HAS_FORTIFY_3)
        set(quimbel_fortify_level 2)
      endif()
    endif()
    list(APPEND quimbel_hardening_compile_flags -D_FORTIFY_SOURCE=${quimbel_fortify_level})
  endif()
  if(quimbel_hardening_features)
    list(APPEND quimbel_hardening_compile_flags -Wformat -Werror=format-security)
  endif()
  if("pie" IN_LIST quimbel_hardening_features)
    list(APPEND quimbel_hardening_compile_flags -fPIE)
    list(APPEND quimbel_hardening_link_flags -pie)
  endif()
  if("stack-protector" IN_LIST quimbel_hardening_features)
    list(APPEND quimbel_hardening_compile_flags -fstack-protector-strong)
  endif()
  if("own-stack-protector" IN_LIST quimbel_hardening_features)
    # For the compiler only (quimbel_hardening_compile_only_flags, put into the compile rule
    # before every other flag, so that the user's CXXFLAGS still win): with the flag, the driver
    # would link the toolchain's libssp in place of the program's own guard.
    list(APPEND quimbel_hardening_compile_only_flags -fstack-protector-strong)
  endif()
  if("stack-clash" IN_LIST quimbel_hardening_features)
    list(APPEND quimbel_hardening_compile_flags -fstack-clash-protection)
  endif()
  if("cf-branch" IN_LIST quimbel_hardening_features)
    # The branch half of control-flow protection only: the return half keeps a fourth word in every
    # region's resume context (the shadow-stack pointer), and so 16 bytes more in each activation
    # of Factorielle (g++ 80 instead of 64, clang 112 instead of 96: depth 299,592), for a shadow
    # stack that no program linked with Debian 12's start files, which carry no mark, ever gets.
    # -fcf-protection=full in CXXFLAGS still asks for both.
    list(APPEND quimbel_hardening_compile_flags -fcf-protection=branch)
  endif()
  if("relro" IN_LIST quimbel_hardening_features)
    # Immediate binding also makes the program's run the same from one start to the next: no
    # symbol is bound lazily at its first call, on the stack of whatever made it.
    list(APPEND quimbel_hardening_link_flags -Wl,-z,relro -Wl,-z,now)
  endif()
endif()

list(JOIN quimbel_hardening_compile_flags " " quimbel_hardening_compile_line)
list(JOIN quimbel_hardening_link_flags " " quimbel_hardening_link_line)
string(STRIP "${quimbel_hardening_compile_line} ${CMAKE_CXX_FLAGS}" CMAKE_CXX_FLAGS)
string(STRIP "${quimbel_hardening_link_line} ${CMAKE_EXE_LINKER_FLAGS}" CMAKE_EXE_LINKER_FLAGS)
# CMAKE_CXX_FLAGS reaches the link too; these flags go into the compile rule alone, first.
if(quimbel_hardening_compile_only_flags)
  list(JOIN quimbel_hardening_compile_only_flags " " quimbel_hardening_compile_only_line)
  string(REPLACE "<FLAGS>" "${quimbel_hardening_compile_only_line} <FLAGS>" CMAKE_CXX_COMPILE_OBJECT
    "${CMAKE_CXX_COMPILE_OBJECT}")
endif()
set(quimbel_hardening_line ${quimbel_hardening_compile_flags} ${quimbel_hardening_compile_only_flags} ${quimbel_hardening_link_flags})
list(JOIN quimbel_hardening_line " " quimbel_hardening_line)
if(NOT quimbel_hardening_line)
  set(quimbel_hardening_line none)
endif()
message(STATUS "Hardening: ${quimbel_hardening_line}")
