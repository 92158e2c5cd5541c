# Tests of the default hardening (cmake/hardening.cmake) that the target table of cmake/target.cmake
# chooses: for each target, build type and set of the user's own flags, the compile and link flags
# that a build gets, in order, the user's last.
#
#   cmake -DSOURCE_DIR=<source tree> -P hardening_flags_test.cmake
cmake_minimum_required(VERSION 3.25)

set(amd64 "-D_FORTIFY_SOURCE=3 -Wformat -Werror=format-security -fstack-protector-strong -fstack-clash-protection -fcf-protection=branch")
set(relro "-Wl,-z,relro -Wl,-z,now")

# expect(NAME SYSTEM PROCESSOR POINTER-SIZE BUILD-TYPE USER-CXXFLAGS USER-LDFLAGS OPTIONS
#        WANTED-CXXFLAGS WANTED-LDFLAGS): OPTIONS are NAME=VALUE words separated by commas, or -.
function(expect name system processor pointer_size build_type user_cxx user_ld options wanted_cxx wanted_ld)
  set(CMAKE_SYSTEM_NAME ${system})
  set(CMAKE_SYSTEM_PROCESSOR ${processor})
  set(CMAKE_SIZEOF_VOID_P ${pointer_size})
  set(CMAKE_BUILD_TYPE ${build_type})
  set(CMAKE_CXX_FLAGS "${user_cxx}")
  set(CMAKE_EXE_LINKER_FLAGS "${user_ld}")
  if(system STREQUAL "Windows")
    set(WIN32 1)
  endif()
  # What the compile check of fortify level 3 finds, which a script cannot run: a compiler that has
  # the level, unless a case says otherwise.
  set(QUIMBEL_HAS_FORTIFY_3 ON)
  if(NOT options STREQUAL "-")
    string(REPLACE "," ";" options "${options}")
    foreach(option ${options})
      string(REPLACE "=" ";" pair "${option}")
      list(GET pair 0 option_name)
      list(GET pair 1 option_value)
      set(${option_name} ${option_value})
    endforeach()
  endif()
  include(${SOURCE_DIR}/cmake/target.cmake)
  include(${SOURCE_DIR}/cmake/hardening.cmake)
  if(NOT CMAKE_CXX_FLAGS STREQUAL "${wanted_cxx}")
    message(SEND_ERROR "${name}: compile flags\n  expected: ${wanted_cxx}\n  actual:   ${CMAKE_CXX_FLAGS}")
  endif()
  if(NOT CMAKE_EXE_LINKER_FLAGS STREQUAL "${wanted_ld}")
    message(SEND_ERROR "${name}: link flags\n  expected: ${wanted_ld}\n  actual:   ${CMAKE_EXE_LINKER_FLAGS}")
  endif()
endfunction()

expect("x86-64 Release" Linux x86_64 8 Release "" "" - "${amd64}" "${relro}")
expect("x86-64, the user's flags last" Linux x86_64 8 Release "-fno-stack-protector -fcf-protection=full" "-Wl,-z,lazy" -
  "${amd64} -fno-stack-protector -fcf-protection=full" "${relro} -Wl,-z,lazy")
expect("x86-64, the user's own _FORTIFY_SOURCE" Linux x86_64 8 Release "-D_FORTIFY_SOURCE=2" "" -
  "-Wformat -Werror=format-security -fstack-protector-strong -fstack-clash-protection -fcf-protection=branch -D_FORTIFY_SOURCE=2" "${relro}")
expect("x86-64, a compiler without fortify level 3 (g++ 11): level 2" Linux x86_64 8 Release "" "" QUIMBEL_HAS_FORTIFY_3=OFF
  "-D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security -fstack-protector-strong -fstack-clash-protection -fcf-protection=branch" "${relro}")
expect("x86-64 Debug: no fortified calls without optimisation" Linux x86_64 8 Debug "" "" -
  "-Wformat -Werror=format-security -fstack-protector-strong -fstack-clash-protection -fcf-protection=branch" "${relro}")
expect("hardening turned off" Linux x86_64 8 Release "-O2" "" QUIMBEL_HARDENING=OFF "-O2" "")
expect("sanitizers" Linux x86_64 8 RelWithDebInfo "" "" QUIMBEL_SANITIZE=ON "" "")
expect("AFL++" Linux x86_64 8 Release "" "" QUIMBEL_FUZZ_AFL=ON "" "")
expect("i386" Linux i686 4 Release "" "" -
  "-D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security -fstack-protector-strong" "${relro}")
expect("x32" Linux x86_64 4 Release "" "" -
  "-D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security -fPIE -fstack-protector-strong" "-pie ${relro}")
expect("hppa: no stack protector, no relro" Linux parisc 4 Release "" "" -
  "-D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security" "")
expect("alpha: no stack protector" Linux alpha 8 Release "" "" -
  "-D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security -fPIE" "-pie ${relro}")
expect("armhf" Linux arm 4 MinSizeRel "" "" -
  "-D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security -fstack-protector-strong" "${relro}")
# The stack protector of the Windows programs is the compiler's alone (quimbel_hardening_compile_only_flags):
# in the link's flags, the driver would add libssp, which imports ADVAPI32.dll.
expect("Windows: nothing that would import a DLL more" Windows i686 4 Release "-O2" "" - "-Wformat -Werror=format-security -O2" "")
expect("64-bit Windows" Windows x86_64 8 Release "" "" - "-Wformat -Werror=format-security" "")
