# make package: a Debian package of everything make install puts in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tavrel developers")
# No mailbox answers for the project: the reserved .invalid domain says so.
set(CPACK_PACKAGE_CONTACT "Tavrel developers <tavrel@tavrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Moon-bounce (EME) planning tool for amateur radio")
set(CPACK_PACKAGE_DESCRIPTION
  "Tavrel shows how the Moon serves the echo path between a home station and a\n"
  "distant station: libration rate and echo signal width over a day, an hour\n"
  "window and seven days, Moon elevation, Doppler and spatial offset at both\n"
  "stations, a live display, antenna figures, a numerical ephemeris, a planner\n"
  "table over a range of dates and a station database.\n"
  "The command-line tavrel-cli gives the same reports as text.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt, C++ and C libraries come from the programs themselves; the Qt
# platform plugins are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, liberfa1, libnova-0.16-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# rotctld, for steering the antenna from the Track switch and tavrel-cli track.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libhamlib-utils")

# Debian's changelog of the package, compressed as Debian's tools do (no name
# or time stamp in the gzip header, so the package is reproducible).
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in
  ${CMAKE_BINARY_DIR}/packaging/changelog.Debian @ONLY)
find_program(TAVREL_GZIP gzip REQUIRED)
execute_process(
  COMMAND ${TAVREL_GZIP} -9nf ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
  RESULT_VARIABLE TAVREL_GZIP_RESULT)
if(NOT TAVREL_GZIP_RESULT EQUAL 0)
  message(FATAL_ERROR "gzip of the Debian changelog failed")
endif()
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavrel)

include(CPack)
