# The Warbirds folder and the default gunsight installation, on Qt Core only. Both this folder
# and the document's include this file, since the document's Warbirds commands need it: a build
# of the document without this folder in its list still has it.
if(NOT TARGET kestrova_warbirds)
  add_library(kestrova_warbirds STATIC
    ${CMAKE_CURRENT_LIST_DIR}/wbdir.h ${CMAKE_CURRENT_LIST_DIR}/wbdir.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wbinstall.h ${CMAKE_CURRENT_LIST_DIR}/wbinstall.cpp
  )
  target_link_libraries(kestrova_warbirds PUBLIC kestrova_framework_core)
endif()
