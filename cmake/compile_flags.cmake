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
# (scripts/setup installs it). A cross gcc looks only for the target-prefixed
# name, so it is pointed at lld's own folder (which must hold no assembler).
find_program(TW_LLD NAMES ld.lld)
if(TW_LLD AND NOT CMAKE_CROSSCOMPILING)
  add_link_options(-fuse-ld=lld)
elseif(TW_LLD)
  file(REAL_PATH ${TW_LLD} tw_lld)
  get_filename_component(tw_lld_dir ${tw_lld} DIRECTORY)
  if(NOT EXISTS ${tw_lld_dir}/as)
    add_link_options(-B${tw_lld_dir}/ -fuse-ld=lld)
  endif()
endif()
