# The runtime assets folder lives next to the binaries: the authored files of
# assets/ are copied, the generated art and sounds and the font are added.
set(TW_ASSETS_DIR ${PROJECT_BINARY_DIR}/assets)
set(TW_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

file(MAKE_DIRECTORY ${PROJECT_SOURCE_DIR}/assets)
file(GLOB_RECURSE tw_authored_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set(tw_asset_outputs ${TW_ASSETS_DIR}/.copied ${TW_ASSETS_DIR}/fonts/DejaVuSans-Bold.ttf)
add_custom_command(
  OUTPUT ${TW_ASSETS_DIR}/.copied
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${TW_ASSETS_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${TW_ASSETS_DIR}/.copied
  DEPENDS ${tw_authored_assets}
  COMMENT "Copying authored assets")
add_custom_command(
  OUTPUT ${TW_ASSETS_DIR}/fonts/DejaVuSans-Bold.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${TW_FONT_SOURCE} ${TW_ASSETS_DIR}/fonts/DejaVuSans-Bold.ttf
  DEPENDS ${TW_FONT_SOURCE}
  COMMENT "Copying the font")

# Generators under tools/ register their outputs here (tools/*.cmake).
file(GLOB tw_generator_rules CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/*.cmake)
foreach(rule ${tw_generator_rules})
  include(${rule})
endforeach()

add_custom_target(assets ALL DEPENDS ${tw_asset_outputs})
