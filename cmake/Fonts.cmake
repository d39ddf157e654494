# Bakes the interface fonts into the resources:
#   "PlimoLeap/Korean"      NanumGothic          (Debian fonts-nanum)
#   "PlimoLeap/Figma/Bold"  NanumGothicBold      (Debian fonts-nanum)
#   "PlimoLeap/Fonts/Jua"   Jua from tools/third_party/jua (tools/fetch-fonts.sh), else
#                           NanumSquareRoundB (fonts-nanum-extra), else NanumGothicBold, with a
#                           note saying which face stands in.

set(PLIMO_NANUM_DIR "/usr/share/fonts/truetype/nanum" CACHE PATH "Folder of Debian's Nanum fonts")
set(_jua_dir "${PROJECT_SOURCE_DIR}/tools/third_party/jua")
set(_fonts_out "${PLIMO_BAKED_RESOURCES}/PlimoLeap")
set(_bake_script "${PROJECT_SOURCE_DIR}/cmake/BakeFont.cmake")

# Runs at every build (copies only what changed): a Jua fetched later is picked up at once.
add_custom_target(plimo_fonts ALL
  COMMAND ${CMAKE_COMMAND} "-DOUT=${_fonts_out}/Korean.ttf"
          "-DCANDIDATES=${PLIMO_NANUM_DIR}/NanumGothic.ttf" -P "${_bake_script}"
  COMMAND ${CMAKE_COMMAND} "-DOUT=${_fonts_out}/Figma/Bold.ttf"
          "-DCANDIDATES=${PLIMO_NANUM_DIR}/NanumGothicBold.ttf" -P "${_bake_script}"
  COMMAND ${CMAKE_COMMAND} "-DOUT=${_fonts_out}/Fonts/Jua.ttf"
          "-DCANDIDATES=${_jua_dir}/Jua_400Regular.ttf|${PLIMO_NANUM_DIR}/NanumSquareRoundB.ttf|${PLIMO_NANUM_DIR}/NanumGothicBold.ttf"
          "-DLICENCE=${_jua_dir}/LICENSE_FONT" -P "${_bake_script}"
  COMMENT "Baking interface fonts" VERBATIM)
plimo_add_resource_target(plimo_fonts)
