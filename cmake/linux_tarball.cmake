# The Linux release tarball: `cmake --build <build> --target tarball` writes
# quimbel-<version>-linux-<arch>.tar.gz into the build tree, one folder of that name holding the
# static program (stripped; cmake/static_program.cmake), its manual page quimbel.1, LICENSE and a
# README made from README.md (cmake/linux_readme.cmake). Its bytes depend on the commit alone
# (cmake/linux_tarball_pack.cmake).
#
# <arch> is the name of the architecture's preset (doc/PORTING.md): Debian's name, but x86_64,
# aarch64 and i686 for amd64, arm64 and i386, the names that `uname -m` gives there.

if(NOT quimbel_static_program)
  return()
endif()

set(quimbel_tarball_architecture ${quimbel_debian_architecture})
if(quimbel_debian_architecture STREQUAL "amd64")
  set(quimbel_tarball_architecture x86_64)
elseif(quimbel_debian_architecture STREQUAL "arm64")
  set(quimbel_tarball_architecture aarch64)
elseif(quimbel_debian_architecture STREQUAL "i386")
  set(quimbel_tarball_architecture i686)
endif()
set(quimbel_tarball_name ${PROJECT_NAME}-${PROJECT_VERSION}-linux-${quimbel_tarball_architecture})
set(quimbel_tarball ${CMAKE_CURRENT_BINARY_DIR}/${quimbel_tarball_name}.tar.gz)

include(${CMAKE_CURRENT_LIST_DIR}/linux_readme.cmake)
quimbel_linux_readme(${CMAKE_CURRENT_SOURCE_DIR}/README.md ${quimbel_release_dir}/README
  "${PROJECT_NAME} ${PROJECT_VERSION} for Linux on ${quimbel_tarball_architecture}")

find_program(QUIMBEL_TAR tar REQUIRED)
find_program(QUIMBEL_GZIP gzip REQUIRED)
# Packed at every build of the target, as cpack packs: its time stamps follow the last commit.
add_custom_target(tarball
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:quimbel_static> -DSTRIP=${CMAKE_STRIP}
    -DMANPAGE=${quimbel_manpage_source} -DLICENSE=${CMAKE_CURRENT_SOURCE_DIR}/LICENSE
    -DREADME=${quimbel_release_dir}/README -DNAME=${quimbel_tarball_name}
    -DOUTPUT=${quimbel_tarball} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR} -DGIT=${GIT_EXECUTABLE}
    -DTAR=${QUIMBEL_TAR} -DGZIP=${QUIMBEL_GZIP}
    -P ${CMAKE_CURRENT_LIST_DIR}/linux_tarball_pack.cmake
  BYPRODUCTS ${quimbel_tarball}
  COMMENT "Packing ${quimbel_tarball_name}.tar.gz"
  VERBATIM)
add_dependencies(tarball quimbel_static)
