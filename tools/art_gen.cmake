# The figure and costume art: SVG sprites drawn by tools/art_gen.py into one
# folder per atlas, named as the image and costume tables name them.
file(GLOB tw_art_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/art_gen.py ${PROJECT_SOURCE_DIR}/tools/art/*.py)
set(tw_art_tables ${tw_authored_assets})
list(FILTER tw_art_tables INCLUDE REGEX "/Data/(PlayerImageInfo|EnemyImageInfo|Costume/Weapon|Costume/Dress)\\.bytes$")
set(tw_art_stamp ${TW_ASSETS_DIR}/atlases/.art_generated)
add_custom_command(
  OUTPUT ${tw_art_stamp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TW_ASSETS_DIR}/atlases
  COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tools/art_gen.py
          --tables ${PROJECT_SOURCE_DIR}/assets/Data --out ${TW_ASSETS_DIR}/atlases --stamp ${tw_art_stamp}
  DEPENDS ${tw_art_sources} ${tw_art_tables}
  COMMENT "Drawing the figure and costume art")
list(APPEND tw_asset_outputs ${tw_art_stamp})
