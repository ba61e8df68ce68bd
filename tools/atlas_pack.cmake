# The art packed at build time (tools/atlas_pack): every atlas folder drawn by
# art_gen gets its pages and index beside it, so the game loads PNG pages
# instead of rasterising SVG. Runs after the drawing; the packer itself skips
# atlases whose packed form is newer than their images.
set(tw_atlas_pack_stamp ${TW_ASSETS_DIR}/atlases/.atlas_packed)
add_custom_command(
  OUTPUT ${tw_atlas_pack_stamp}
  COMMAND ${TW_ATLAS_PACK} --atlases ${TW_ASSETS_DIR}/atlases --stamp ${tw_atlas_pack_stamp}
  DEPENDS ${TW_ATLAS_PACK_DEPENDS} ${tw_art_stamp}
  COMMENT "Packing the sprite atlases")
list(APPEND tw_asset_outputs ${tw_atlas_pack_stamp})
