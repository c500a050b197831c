# dist/ in the build folder: everything an installation needs, and the
# packing list PACKING.LST naming each file, program files marked 1 and
# support files 0. It is where the installer copies from.
#
# Helper programs of the layer join by target name once they exist.
set(DIST_DIR ${PROJECT_BINARY_DIR}/dist)
set(DIST_PROGRAM_TARGETS nubrik installer)
foreach(helper nubrik-help nubrik-session nubrik-progman nubrik-load)
  if(TARGET ${helper})
    list(APPEND DIST_PROGRAM_TARGETS ${helper})
  endif()
endforeach()

set(DIST_SUPPORT_SOURCES
  ${PROJECT_SOURCE_DIR}/calculator/resources/nubrik.hlp)
set(DIST_ICON_nubrik ${PROJECT_SOURCE_DIR}/calculator/resources/icons/nubrik-256.png)
set(DIST_ICON_install ${CMAKE_CURRENT_SOURCE_DIR}/resources/icons/install-256.png)

set(DIST_COMMANDS "")
set(DIST_LIST_LINES "")
foreach(program ${DIST_PROGRAM_TARGETS})
  list(APPEND DIST_COMMANDS COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${program}>
       ${DIST_DIR}/$<TARGET_FILE_NAME:${program}>)
  string(APPEND DIST_LIST_LINES "1 $<TARGET_FILE_NAME:${program}>\n")
endforeach()
foreach(file ${DIST_SUPPORT_SOURCES})
  get_filename_component(name ${file} NAME)
  list(APPEND DIST_COMMANDS COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${DIST_DIR}/${name})
  string(APPEND DIST_LIST_LINES "0 ${name}\n")
endforeach()
foreach(program nubrik install)
  list(APPEND DIST_COMMANDS COMMAND ${CMAKE_COMMAND} -E copy_if_different ${DIST_ICON_${program}} ${DIST_DIR}/${program}.png)
  string(APPEND DIST_LIST_LINES "0 ${program}.png\n")
endforeach()
# The list names itself, so that the removal finds it in the installed folder.
string(APPEND DIST_LIST_LINES "0 PACKING.LST\n")
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/PACKING.LST CONTENT "${DIST_LIST_LINES}")

add_custom_target(dist ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DIST_DIR}
  ${DIST_COMMANDS}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_BINARY_DIR}/PACKING.LST ${DIST_DIR}/PACKING.LST
  DEPENDS ${DIST_PROGRAM_TARGETS} ${DIST_SUPPORT_SOURCES} ${DIST_ICON_nubrik} ${DIST_ICON_install}
  COMMENT "The distribution folder dist/ and its packing list"
  VERBATIM)
