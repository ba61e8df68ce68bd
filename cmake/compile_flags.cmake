# Flags every build of the game's code shares, the cross build of the content
# core included.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

add_compile_options(-Wall -Wextra -Wpedantic)
# The pattern language, the speeds, the time bar and the tweens are tuned
# against exact single-precision results: a fused multiply-add (which some
# compilers and targets, arm64 among them, make by default) changes them.
add_compile_options(-ffp-contract=off)
if(THUMPWELL_WERROR)
  add_compile_options(-Werror)
endif()
# lld links in a third of GNU ld's time here; used wherever it is installed
# (scripts/setup installs it).
find_program(TW_LLD NAMES ld.lld)
if(TW_LLD)
  add_link_options(-fuse-ld=lld)
endif()
