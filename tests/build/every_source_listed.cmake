# Fails for a source file of the program's folders that no target names: such
# a file would silently be left out of the build and of the tests.
#   cmake -DSOURCE_DIR=... -DLISTED=.../listed-sources.txt -DFOLDERS=app,tests,…
#     -P every_source_listed.cmake
file(STRINGS ${LISTED} listed)
set(missing "")
string(REPLACE "," ";" folders "${FOLDERS}")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h
    ${SOURCE_DIR}/${folder}/*.c)
  foreach(file IN LISTS found)
    cmake_path(NORMAL_PATH file)
    list(FIND listed ${file} at)
    if(at EQUAL -1)
      list(APPEND missing ${file})
    endif()
  endforeach()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "Source files that no target names (add them to a CMakeLists.txt):\n  ${text}")
endif()
message(STATUS "every source file of the tree belongs to a target")
