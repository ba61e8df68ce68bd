# The sound effects and looping tracks are synthesised at build time.
set(tw_sound_gen ${PROJECT_SOURCE_DIR}/tools/sound_gen.py)
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${tw_sound_gen} --list
  OUTPUT_VARIABLE tw_sound_names
  OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tw_sound_gen})
string(REPLACE "\n" ";" tw_sound_names "${tw_sound_names}")
set(tw_sound_files)
foreach(name ${tw_sound_names})
  list(APPEND tw_sound_files ${TW_ASSETS_DIR}/sounds/${name})
endforeach()
add_custom_command(
  OUTPUT ${tw_sound_files}
  COMMAND ${Python3_EXECUTABLE} ${tw_sound_gen} --out ${TW_ASSETS_DIR}/sounds
  DEPENDS ${tw_sound_gen}
  COMMENT "Synthesising sounds")
list(APPEND tw_asset_outputs ${tw_sound_files})
