# What every cross build for Debian on Linux shares; included by the per-architecture toolchain
# files, which set quimbel_cross_triplet (the GNU triplet of Debian's g++-<triplet>),
# CMAKE_SYSTEM_PROCESSOR and quimbel_debian_architecture (dpkg's name of the architecture).
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_CXX_COMPILER ${quimbel_cross_triplet}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${quimbel_cross_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The package's Architecture field and file name: quimbel_<version>_<debian architecture>.deb.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${quimbel_debian_architecture})

# The packages that the program needs at run time: the C library (with libm; the C++ library is
# not linked), at the newest symbol version that the program uses. A toolchain file whose target
# needs more says so before including this file.
if(NOT DEFINED quimbel_debian_depends)
  set(quimbel_debian_depends "libc6 (>= 2.34)")
endif()
