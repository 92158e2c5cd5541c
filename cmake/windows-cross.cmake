# What every cross build for Windows with Debian's MinGW-w64 toolchain shares; included by the
# per-architecture toolchain files, which set quimbel_cross_triplet (the GNU triplet of Debian's
# g++-mingw-w64-<architecture>) and CMAKE_SYSTEM_PROCESSOR.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${quimbel_cross_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${quimbel_cross_triplet}-g++)
set(CMAKE_RC_COMPILER ${quimbel_cross_triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${quimbel_cross_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: the compiler's runtime is linked in, so the program imports nothing but
# KERNEL32 and msvcrt, which every Windows has.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
