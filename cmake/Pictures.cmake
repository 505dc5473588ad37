# SPDX-License-Identifier: GPL-3.0-or-later
# orvel_add_pictures(TARGET NAME PREFIX prefix BOX WxH FILES picture.svg...)
# Draws each SVG picture at build time into picture files (their pixels as shown), one per device
# pixel ratio in use (1, 1.25, 1.5 and 2), fitted into a box of W×H logical pixels, and adds them to
# TARGET's resources as <prefix>/<picture>@<ratio>x.argb, uncompressed, so that showing one is a
# copy. platform::PictureIconEngine picks the file for the ratio asked.
set(ORVEL_PICTURE_RATIOS 1 1.25 1.5 2 CACHE INTERNAL "The device pixel ratios pictures are drawn for at build time")

function(orvel_add_pictures target name)
  cmake_parse_arguments(ARG "" "PREFIX;BOX" "FILES" ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(outputs)
  foreach(picture IN LISTS ARG_FILES)
    get_filename_component(stem ${picture} NAME_WE)
    get_filename_component(source ${picture} ABSOLUTE)
    set(files)
    foreach(ratio IN LISTS ORVEL_PICTURE_RATIOS)
      list(APPEND files ${out_dir}/${stem}@${ratio}x.argb)
    endforeach()
    # A sanitizer build's tool must not fail the build over Qt's allocations kept until exit.
    add_custom_command(OUTPUT ${files}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
              $<TARGET_FILE:orvel-picture-raster> ${source} ${out_dir}/${stem} ${ARG_BOX} ${ORVEL_PICTURE_RATIOS}
      DEPENDS ${source} orvel-picture-raster
      COMMENT "Drawing ${stem} for each device pixel ratio"
      VERBATIM)
    list(APPEND outputs ${files})
  endforeach()
  qt_add_resources(${target} ${name} PREFIX ${ARG_PREFIX} BASE ${out_dir} FILES ${outputs} OPTIONS --no-compress)
endfunction()
