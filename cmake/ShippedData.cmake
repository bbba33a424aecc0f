# The shipped files (station list and help) copied into share/tavrel of the
# build folder, where an installed program has them beside its bin folder: the
# programs find them by one rule in every layout.
set(TAVREL_BUILD_DATADIR ${CMAKE_BINARY_DIR}/share/tavrel)
file(GLOB_RECURSE TAVREL_SHIPPED_HELP CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/help/*)
add_custom_command(
  OUTPUT ${TAVREL_BUILD_DATADIR}/.copied
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${TAVREL_BUILD_DATADIR}/help
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data/help
          ${TAVREL_BUILD_DATADIR}/help
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/DravikDXCC.ini
          ${TAVREL_BUILD_DATADIR}/DravikDXCC.ini
  COMMAND ${CMAKE_COMMAND} -E touch ${TAVREL_BUILD_DATADIR}/.copied
  DEPENDS ${TAVREL_SHIPPED_HELP} ${PROJECT_SOURCE_DIR}/data/DravikDXCC.ini
  COMMENT "Copying the shipped files into share/tavrel")
add_custom_target(tavrel_shipped_data ALL DEPENDS ${TAVREL_BUILD_DATADIR}/.copied)
foreach(target tavrel_core tavrel-cli)
  if(TARGET ${target})
    add_dependencies(${target} tavrel_shipped_data)
  endif()
endforeach()
