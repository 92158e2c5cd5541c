# The target, chosen here once: its platform (quimbel_os), its processor architecture
# (quimbel_architecture, with the family it belongs to, quimbel_architecture_family) and Debian's
# name of it (quimbel_debian_architecture, kept when a toolchain file has set it), its hardening
# features (quimbel_hardening_features), and the one rule by which every folder's files are picked
# for it (quimbel_target_sources).
#
# A target that the code does not know stops cmake with one sentence.

if(WIN32)
  set(quimbel_os windows)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(quimbel_os linux)
else()
  message(FATAL_ERROR "quimbel does not build for ${CMAKE_SYSTEM_NAME}: it builds for Linux and Windows only.")
endif()

# Each processor that the code knows: CMake's name of it (a regular expression), the architecture's
# folder name, its family's folder name (- for none), Debian's name of it, and the hardening of its
# programs on Linux (the features that cmake/hardening.cmake turns into flags): what Debian's
# dpkg-buildflags gives there with hardening=+all (hppa and alpha have no stack protector, hppa no
# position-independent executable and no read-only relocations; the compilers of m68k, alpha, sh4
# and x32 make position-independent programs only when asked), and on x86-64 also what Ubuntu's
# compiler turns on by itself but the return half of control-flow protection (see
# cmake/hardening.cmake).
set(quimbel_known_processors
  "x86_64|amd64"   x86_64   x86  amd64    stack-protector+relro+stack-clash+cf-branch+fortify-3
  "i[3-6]86|x86"   i686     x86  i386     stack-protector+relro+fortify
  "aarch64|arm64"  aarch64  -    arm64    stack-protector+relro+fortify
  "arm.*"          arm      -    armhf    stack-protector+relro+fortify
  "riscv64"        riscv64  -    riscv64  stack-protector+relro+fortify
  "ppc64le|powerpc64le" ppc64le - ppc64el stack-protector+relro+fortify
  "s390x"          s390x    -    s390x    stack-protector+relro+fortify
  "mips|mipsel|mips64|mips64el" mips - mipsel stack-protector+relro+fortify
  "ppc|powerpc"    powerpc  -    powerpc  stack-protector+relro+fortify
  "sparc64"        sparc64  -    sparc64  stack-protector+relro+fortify
  "parisc|hppa"    hppa     -    hppa     fortify
  "m68k"           m68k     -    m68k     pie+stack-protector+relro+fortify
  "alpha"          alpha    -    alpha    pie+relro+fortify
  "sh4"            sh4      -    sh4      pie+stack-protector+relro+fortify
  "x32"            x32      -    x32      pie+stack-protector+relro+fortify)

string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" quimbel_processor)
# x86-64 code with 32-bit pointers is an ABI of its own, which shares none of x86's files: the
# flags register is 64 bits wide there, a pointer 32.
if(quimbel_processor MATCHES "^(x86_64|amd64)$" AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(quimbel_processor x32)
endif()
set(quimbel_architecture "")
set(quimbel_known_names "")
list(LENGTH quimbel_known_processors quimbel_table_length)
math(EXPR quimbel_table_last "${quimbel_table_length} - 1")
foreach(i RANGE 0 ${quimbel_table_last} 5)
  math(EXPR i_architecture "${i} + 1")
  math(EXPR i_family "${i} + 2")
  math(EXPR i_debian "${i} + 3")
  math(EXPR i_hardening "${i} + 4")
  list(GET quimbel_known_processors ${i} pattern)
  list(GET quimbel_known_processors ${i_architecture} architecture)
  list(GET quimbel_known_processors ${i_family} family)
  list(GET quimbel_known_processors ${i_debian} debian)
  list(GET quimbel_known_processors ${i_hardening} hardening)
  list(APPEND quimbel_known_names ${architecture})
  if(NOT quimbel_architecture AND quimbel_processor MATCHES "^(${pattern})$")
    set(quimbel_architecture ${architecture})
    set(quimbel_architecture_family ${family})
    string(REPLACE "+" ";" quimbel_hardening_features "${hardening}")
    if(NOT quimbel_debian_architecture)
      set(quimbel_debian_architecture ${debian})
    endif()
  endif()
endforeach()
if(quimbel_architecture_family STREQUAL "-")
  set(quimbel_architecture_family "")
endif()
# MinGW-w64 has its stack protector and fortified calls in libssp, whose canary set-up imports
# ADVAPI32.dll even when linked statically. The Windows programs bring the protector's guard and
# failure routine of their own (src/base/windows/stack_protector.cpp), so the compiler alone is
# asked for it, never the link, where the flag would add libssp; they have no fortified calls, and
# keep what their linker marks by default (DYNAMIC_BASE, NX_COMPAT, and HIGH_ENTROPY_VA on x64).
# They import only KERNEL32 and msvcrt.
if(WIN32)
  set(quimbel_hardening_features own-stack-protector)
endif()

if(NOT quimbel_architecture)
  list(JOIN quimbel_known_names ", " quimbel_known_names)
  message(FATAL_ERROR "quimbel does not build for the ${CMAKE_SYSTEM_PROCESSOR} processor: it builds for ${quimbel_known_names}.")
elseif(WIN32 AND NOT quimbel_architecture MATCHES "^(i686|x86_64)$")
  message(FATAL_ERROR "quimbel does not build for Windows on ${CMAKE_SYSTEM_PROCESSOR}: its Windows programs are for x86, 32-bit and 64-bit, only.")
endif()

# The folders that may hold a file in place of the generic one of the same name, most specific
# first: the platform's for this architecture and for its family, the platform's, the
# architecture's, its family's, and portable/, the fallback where none of those has the file.
set(quimbel_variant_folders ${quimbel_os}/${quimbel_architecture})
if(quimbel_architecture_family)
  list(APPEND quimbel_variant_folders ${quimbel_os}/${quimbel_architecture_family})
endif()
list(APPEND quimbel_variant_folders ${quimbel_os} ${quimbel_architecture} ${quimbel_architecture_family} portable)

# quimbel_target_sources(<target> <folder>...)
#
# Adds to target, for each folder (relative to the current source directory, or absolute), every .cpp and .S
# file at its top, and for each file name found in its variant folders, the file of the most
# specific one. A header in a variant folder is found by its bare name: the variant folders that
# exist go on the target's public include path in the same order. A name at a folder's top is
# never also a variant's: that would leave the choice unclear, and stops cmake.
function(quimbel_target_sources target)
  foreach(folder ${ARGN})
    get_filename_component(root ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB generic CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.S)
    target_sources(${target} PRIVATE ${generic})
    set(chosen_names "")
    foreach(variant ${quimbel_variant_folders})
      if(NOT IS_DIRECTORY ${root}/${variant})
        continue()
      endif()
      target_include_directories(${target} PUBLIC ${root}/${variant})
      file(GLOB files CONFIGURE_DEPENDS ${root}/${variant}/*.cpp ${root}/${variant}/*.S ${root}/${variant}/*.h)
      foreach(file ${files})
        get_filename_component(name ${file} NAME)
        if(EXISTS ${root}/${name})
          message(FATAL_ERROR "${folder}/${variant}/${name} and ${folder}/${name}: a file at a folder's top has no variants.")
        endif()
        if(NOT name IN_LIST chosen_names)
          list(APPEND chosen_names ${name})
          if(NOT name MATCHES "\\.h$")
            target_sources(${target} PRIVATE ${file})
          endif()
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
