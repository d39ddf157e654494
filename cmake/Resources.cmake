# Bakes resources/ into ${PLIMO_BAKED_RESOURCES}, keeping resource paths:
#  - an SVG with a sidecar "<name>.sprite.json" is rasterised to "<name>.png" at the sidecar's "px"
#    size [w, h]; the sidecar is copied beside it (pixels per unit, pivot, border);
#  - an SVG without a sidecar is a drawing source only and is not baked;
#  - ".synth" sound recipes and ".md" notes are not copied (tools/sfxsynth renders the recipes);
#  - every other file is copied as it is.
# Generated resources (sounds, fonts) hang their own targets off plimo_resources with
# plimo_add_resource_target().

find_program(PLIMO_RSVG_CONVERT rsvg-convert REQUIRED)

add_custom_target(plimo_resources ALL)

function(plimo_add_resource_target target)
  add_dependencies(plimo_resources ${target})
endfunction()

set(_src_root "${PROJECT_SOURCE_DIR}/resources")
file(GLOB_RECURSE _resource_files CONFIGURE_DEPENDS RELATIVE "${_src_root}" "${_src_root}/*")
set(_baked_outputs "")
foreach(rel ${_resource_files})
  set(src "${_src_root}/${rel}")
  get_filename_component(ext "${rel}" LAST_EXT)
  string(TOLOWER "${ext}" ext)
  if(ext STREQUAL ".synth" OR ext STREQUAL ".md")
    # Sound recipes are rendered by tools/sfxsynth; notes stay in the source tree.
    continue()
  elseif(ext STREQUAL ".svg")
    string(REGEX REPLACE "\\.[Ss][Vv][Gg]$" "" stem "${rel}")
    set(sidecar "${_src_root}/${stem}.sprite.json")
    if(NOT EXISTS "${sidecar}")
      continue()
    endif()
    # The raster size is read here, so a changed sidecar must configure again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${sidecar}")
    file(READ "${sidecar}" _meta)
    string(JSON _w ERROR_VARIABLE _err GET "${_meta}" px 0)
    string(JSON _h ERROR_VARIABLE _err GET "${_meta}" px 1)
    if(_err)
      message(FATAL_ERROR "Sprite sidecar ${sidecar} needs \"px\": [width, height] (${_err})")
    endif()
    set(out "${PLIMO_BAKED_RESOURCES}/${stem}.png")
    get_filename_component(out_dir "${out}" DIRECTORY)
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}"
      COMMAND ${PLIMO_RSVG_CONVERT} -w ${_w} -h ${_h} -o "${out}" "${src}"
      DEPENDS "${src}" "${sidecar}"
      COMMENT "Rasterising ${rel}" VERBATIM)
    list(APPEND _baked_outputs "${out}")
  else()
    set(out "${PLIMO_BAKED_RESOURCES}/${rel}")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${src}" "${out}"
      DEPENDS "${src}" VERBATIM)
    list(APPEND _baked_outputs "${out}")
  endif()
endforeach()
add_custom_target(plimo_resource_files DEPENDS ${_baked_outputs})
plimo_add_resource_target(plimo_resource_files)
