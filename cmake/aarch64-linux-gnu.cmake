# Cross compiling for 64-bit ARM with Debian's cross toolchain and the arm64
# multiarch libraries (scripts/setup arm64): they live in the build machine's
# own folders, /usr/lib/aarch64-linux-gnu and /usr/include, beside the amd64 ones.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Everything here is built by the one compiler: its note that GCC 10 changed
# how some pairs are passed is no news.
set(CMAKE_C_FLAGS_INIT -Wno-psabi)
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
# Packages (find_package, find_library) are searched in the multiarch folders
# only; programs (Python, the emulator) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_SYSTEM_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The build machine's pkg-config would read the amd64 .pc files.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")
# -L / pairs the arm64 loader with the multiarch C library it belongs to; the
# cross package's own loader with that library makes pthread_create spin.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;/)
