# The module's assets as Qt resources of the components library, under the prefix /plyx_components:
# an asset path "assets/x.svg" is ":/plyx_components/assets/x.svg" (qrc:/plyx_components/assets/x.svg).
# The fonts are under ":/plyx_components/fonts/". The SVGs are kept in the tree; the PNG pictures and the
# MP3 cue clips are made at build time (ImageMagick, espeak-ng, sox, ffmpeg; scripts/setup.sh installs
# them); the Montserrat fonts come from PLYX_FONTS_DIR, fetched there at configure time when missing.
set(plyx_assets_dir ${CMAKE_CURRENT_LIST_DIR})
set(plyx_assets_out ${CMAKE_CURRENT_BINARY_DIR}/plyx_assets)

set(plyx_asset_svgs
    clock_icon.svg empty_image.svg empty_video.svg icon-health-score.svg icon_arrow_back.svg
    icon_arrow_down.svg icon_arrow_next.svg icon_arrow_up.svg icon_assessments.svg icon_body.svg
    icon_close.svg icon_info.svg icon_minis.svg icon_prescriptions.svg icon_quorix.svg icon_sound.svg
    next_icon.svg pause_icon.svg play_icon.svg plyx_logo_white.svg previous_icon.svg stat_icon.svg
    type_icon.svg weight_icon.svg)
list(TRANSFORM plyx_asset_svgs PREPEND ${plyx_assets_dir}/)

# Raster pictures.
find_program(PLYX_IMAGEMAGICK NAMES convert-im6.q16 convert-im6 magick convert REQUIRED)
set(plyx_asset_pngs
    ${plyx_assets_out}/assessments_thumbnail.png
    ${plyx_assets_out}/prescriptions_thumbnail.png
    ${plyx_assets_out}/plyx_logo_small.png)
add_custom_command(
    OUTPUT ${plyx_asset_pngs}
    COMMAND bash ${plyx_assets_dir}/tools/make_pictures.sh ${PLYX_IMAGEMAGICK} ${plyx_assets_out}
    DEPENDS ${plyx_assets_dir}/tools/make_pictures.sh
    COMMENT "Drawing the module's pictures"
    VERBATIM)

# Cue clips: file name and words.
find_program(PLYX_ESPEAK NAMES espeak-ng REQUIRED)
find_program(PLYX_SOX NAMES sox REQUIRED)
find_program(PLYX_FFMPEG NAMES ffmpeg REQUIRED)
set(plyx_cues
    "audio-welcome|Welcome. Let's get moving."
    "audio-half-way|Half way there. Keep going."
    "audio-countdown|Three. Two. One."
    "audio-complete|Well done. Session complete.")
set(plyx_asset_mp3s)
foreach(cue IN LISTS plyx_cues)
  string(REPLACE "|" ";" cue_parts "${cue}")
  list(GET cue_parts 0 cue_name)
  list(GET cue_parts 1 cue_words)
  set(cue_out ${plyx_assets_out}/audio/${cue_name}.mp3)
  add_custom_command(
      OUTPUT ${cue_out}
      COMMAND bash ${plyx_assets_dir}/tools/make_cue.sh ${cue_out} "${cue_words}"
      DEPENDS ${plyx_assets_dir}/tools/make_cue.sh
      COMMENT "Speaking ${cue_name}.mp3"
      VERBATIM)
  list(APPEND plyx_asset_mp3s ${cue_out})
endforeach()

# Fonts: Montserrat in the nine upright weights, and the Material Icons font of the system package.
set(PLYX_FONTS_DIR "${PROJECT_SOURCE_DIR}/build/fonts" CACHE PATH "Where the Montserrat TTF files are (fetched when missing)")
set(plyx_montserrat_files
    Montserrat_100Thin.ttf Montserrat_200ExtraLight.ttf Montserrat_300Light.ttf Montserrat_400Regular.ttf
    Montserrat_500Medium.ttf Montserrat_600SemiBold.ttf Montserrat_700Bold.ttf Montserrat_800ExtraBold.ttf
    Montserrat_900Black.ttf)
set(plyx_fonts_missing FALSE)
foreach(font IN LISTS plyx_montserrat_files)
  if(NOT EXISTS ${PLYX_FONTS_DIR}/${font})
    set(plyx_fonts_missing TRUE)
  endif()
endforeach()
if(plyx_fonts_missing)
  message(STATUS "Fetching the Montserrat fonts into ${PLYX_FONTS_DIR}")
  execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/fetch_fonts.sh ${PLYX_FONTS_DIR}
                  RESULT_VARIABLE fetch_result)
  if(NOT fetch_result EQUAL 0)
    message(FATAL_ERROR "The Montserrat fonts could not be fetched (run scripts/setup.sh, or set PLYX_FONTS_DIR)")
  endif()
endif()
find_file(PLYX_MATERIAL_ICONS_FONT MaterialIcons-Regular.ttf
          PATHS /usr/share/fonts/truetype/material-design-icons-iconfont NO_DEFAULT_PATH)
if(NOT PLYX_MATERIAL_ICONS_FONT)
  message(FATAL_ERROR "MaterialIcons-Regular.ttf not found (install fonts-material-design-icons-iconfont: scripts/setup.sh)")
endif()

# Resource aliases: each file under its asset path.
set(plyx_asset_files)
foreach(file IN LISTS plyx_asset_svgs plyx_asset_pngs)
  get_filename_component(name ${file} NAME)
  set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS assets/${name})
  list(APPEND plyx_asset_files ${file})
endforeach()
foreach(file IN LISTS plyx_asset_mp3s)
  get_filename_component(name ${file} NAME)
  set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS assets/audio/${name})
  list(APPEND plyx_asset_files ${file})
endforeach()
foreach(font IN LISTS plyx_montserrat_files)
  set_source_files_properties(${PLYX_FONTS_DIR}/${font} PROPERTIES QT_RESOURCE_ALIAS fonts/${font})
  list(APPEND plyx_asset_files ${PLYX_FONTS_DIR}/${font})
endforeach()
set_source_files_properties(${PLYX_MATERIAL_ICONS_FONT} PROPERTIES QT_RESOURCE_ALIAS fonts/MaterialIcons-Regular.ttf)
list(APPEND plyx_asset_files ${PLYX_MATERIAL_ICONS_FONT})

qt_add_resources(plyx_components "plyx_assets" PREFIX "/plyx_components" FILES ${plyx_asset_files})
