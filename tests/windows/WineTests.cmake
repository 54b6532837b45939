# The Windows build's tests: GoogleTest and GoogleMock built from Debian's sources with this
# compiler, each test program a static Windows executable, and each program one ctest test run
# under Wine (label `windows`) in a session the fixture `wine_session` starts once for the run.

set(VARNOCLE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian: googletest)")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory(${VARNOCLE_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)

set(wine_session ${CMAKE_CURRENT_LIST_DIR}/wine-session)
set(wine_dir ${CMAKE_BINARY_DIR}/wine)
add_test(NAME wine_session_start COMMAND ${wine_session} start ${wine_dir})
add_test(NAME wine_session_stop COMMAND ${wine_session} stop ${wine_dir})
set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine_session LABELS windows TIMEOUT 300)
set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine_session LABELS windows)

# varnocle_add_test(NAME SOURCES a.cpp b.cpp LIBS lib... [TIMEOUT s] [LABELS ...] [DIFFERING case...]):
# one Windows test program, run whole under Wine as one ctest test (Wine starts once per program,
# not once per case). DIFFERING names the cases where the system behaves otherwise than our layer
# and the layer has not changed to match yet: they are left out of the run, and the list is the
# work still to do.
function(varnocle_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS;DIFFERING" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} varnocle_windows_test_base gtest gtest_main)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(filter)
  if(T_DIFFERING)
    string(REPLACE ";" ":" filter "--gtest_filter=-${T_DIFFERING}")
  endif()
  add_test(NAME windows_${name}
    COMMAND ${wine_session} run ${wine_dir} $<TARGET_FILE:${name}> --gtest_brief=1 ${filter})
  set_tests_properties(windows_${name} PROPERTIES FIXTURES_REQUIRED wine_session RESOURCE_LOCK wine_desktop
    LABELS "windows;${T_LABELS}" TIMEOUT ${T_TIMEOUT})
endfunction()

# What every Windows test program is compiled and linked with: the source tree's includes (our
# test helpers and toolkit/TextRules.h), the wide API, and the runtime linked in, so the programs
# need no DLL beside them.
add_library(varnocle_windows_test_base INTERFACE)
target_include_directories(varnocle_windows_test_base INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(varnocle_windows_test_base INTERFACE UNICODE _UNICODE)
target_link_libraries(varnocle_windows_test_base INTERFACE varnocle_warnings -static)
