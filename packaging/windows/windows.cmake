# Windows executables: icons and version details as resources; the editor without a console.
#   kestrova_windows_resources(TARGET kestrova DESCRIPTION "Kestrova gunsight editor" GUI)
set(KESTROVA_WINDOWS_DIR ${CMAKE_CURRENT_LIST_DIR})

function(kestrova_windows_resources)
  cmake_parse_arguments(R "GUI" "TARGET;DESCRIPTION" "" ${ARGN})
  set(images ${PROJECT_SOURCE_DIR}/src/res/images)
  set(RC_ICON_DIR ${PROJECT_BINARY_DIR}/windows)
  foreach(icon kestrova kestrova-document)
    # Every size Explorer asks for, from the list's 16 to the tiles' 256.
    set(pngs)
    foreach(size 16 20 24 32 40 48 64 256)
      list(APPEND pngs ${images}/${icon}-${size}.png)
    endforeach()
    if(NOT TARGET kestrova_ico_${icon})
      add_custom_command(OUTPUT ${RC_ICON_DIR}/${icon}.ico
        COMMAND ${CMAKE_COMMAND} -E make_directory ${RC_ICON_DIR}
        COMMAND bash ${KESTROVA_WINDOWS_DIR}/make-ico.sh ${RC_ICON_DIR}/${icon}.ico ${pngs}
        DEPENDS ${pngs} ${KESTROVA_WINDOWS_DIR}/make-ico.sh VERBATIM)
      add_custom_target(kestrova_ico_${icon} DEPENDS ${RC_ICON_DIR}/${icon}.ico)
    endif()
    add_dependencies(${R_TARGET} kestrova_ico_${icon})
  endforeach()
  set(RC_NAME ${R_TARGET})
  set(RC_DESCRIPTION ${R_DESCRIPTION})
  set(RC_MANIFEST ${PROJECT_BINARY_DIR}/windows/${R_TARGET}.manifest)
  configure_file(${KESTROVA_WINDOWS_DIR}/kestrova.manifest.in ${RC_MANIFEST} @ONLY)
  configure_file(${KESTROVA_WINDOWS_DIR}/kestrova.rc.in ${PROJECT_BINARY_DIR}/windows/${R_TARGET}.rc @ONLY)
  target_sources(${R_TARGET} PRIVATE ${PROJECT_BINARY_DIR}/windows/${R_TARGET}.rc)
  set_source_files_properties(${PROJECT_BINARY_DIR}/windows/${R_TARGET}.rc PROPERTIES
    OBJECT_DEPENDS "${RC_ICON_DIR}/kestrova.ico;${RC_ICON_DIR}/kestrova-document.ico;${RC_MANIFEST}")
  if(R_GUI)
    set_target_properties(${R_TARGET} PROPERTIES WIN32_EXECUTABLE ON)
  endif()
endfunction()
