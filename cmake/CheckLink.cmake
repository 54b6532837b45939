# Links one layer's library, whole, into an empty program with only the libraries its row of
# cmake/Layers.cmake allows (the target tests/layers/CMakeLists.txt made for it); any symbol left
# undefined is taken from a layer the row does not name.
#   cmake -DBUILD=<build tree> -DTARGET=<link check target> -DLAYER=<row> -DRULE=<its uses> -P CheckLink.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${TARGET}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "[^\n]*(undefined reference|multiple definition)[^\n]*" missing "${output}")
  list(JOIN missing "\n" missing)
  if(NOT missing)
    set(missing "${output}")
  endif()
  message(FATAL_ERROR "${LAYER} does not link on its own with only the libraries its row allows "
    "(rule: ${LAYER} uses ${RULE}):\n${missing}")
endif()
