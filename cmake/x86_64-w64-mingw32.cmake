# Cross-building quimbel for 64-bit Windows with Debian's MinGW-w64 toolchain.
#
#   cmake --preset windows64 && cmake --build --preset windows64
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(quimbel_cross_triplet x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/windows-cross.cmake)
