# The build-time tools run on the build machine whatever the target. Python's
# generators already do; the atlas packer is a program of ours, so a cross
# build (a phone build has no emulator) makes a build of its own of the packer
# for the build machine, from the same sources, and packs with that.
if(NOT CMAKE_CROSSCOMPILING)
  set(TW_ATLAS_PACK $<TARGET_FILE:atlas_pack>)
  set(TW_ATLAS_PACK_DEPENDS atlas_pack)
  return()
endif()

include(ExternalProject)
set(tw_host_dir ${PROJECT_BINARY_DIR}/host-tools)
cmake_host_system_information(RESULT tw_host_jobs QUERY NUMBER_OF_LOGICAL_CORES)
if(tw_host_jobs GREATER 8)
  set(tw_host_jobs 8)  # a shared machine: stay inside the build's own -j
endif()
set(tw_host_args -DCMAKE_BUILD_TYPE=Release -DTHUMPWELL_TESTS=OFF -DTHUMPWELL_BENCH=OFF
    -DTHUMPWELL_WERROR=${THUMPWELL_WERROR})
foreach(launcher CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER)
  if(${launcher})
    list(APPEND tw_host_args -D${launcher}=${${launcher}})
  endif()
endforeach()
ExternalProject_Add(host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${tw_host_dir}
  CMAKE_ARGS ${tw_host_args}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${tw_host_dir} --target atlas_pack --parallel ${tw_host_jobs}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${tw_host_dir}/tools/atlas_pack/atlas_pack)
set(TW_ATLAS_PACK ${tw_host_dir}/tools/atlas_pack/atlas_pack)
set(TW_ATLAS_PACK_DEPENDS host_tools ${TW_ATLAS_PACK})
