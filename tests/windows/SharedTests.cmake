# The platform's shared tests: the same test bodies as on our layer, driven through the test host's
# Win32 implementation. Those that show windows and send input run in a session of their own
# (windows/wine-session: a private Xvfb with openbox, in the build tree's prefix), which the fixture
# `wine_session` starts once for the run. Each program is one ctest test, run whole: Wine starts once
# per program, not once per case.
set(wine_session ${CMAKE_CURRENT_SOURCE_DIR}/wine-session)
set(wine_session_dir ${CMAKE_BINARY_DIR}/wine-session)
set(wine_session_args ${PROJECT_SOURCE_DIR}/cmake/toolchains/wine-run ${CMAKE_BINARY_DIR}/wineprefix ${wine_session_dir})
add_test(NAME wine_session_start COMMAND ${wine_session} start ${wine_session_args})
add_test(NAME wine_session_stop COMMAND ${wine_session} stop ${wine_session_args})
# Only the programs that drive the desktop need the session, and they run in the end-to-end pass.
set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine_session LABELS "wine;e2e" TIMEOUT 300)
set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine_session LABELS "wine;e2e")
# A session of its own, stopped while another Wine program runs in the prefix: that program goes on.
add_test(NAME wine_session_stop_spares_other_programs
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wine-session-stop-test ${wine_session} ${PROJECT_SOURCE_DIR}/cmake/toolchains/wine-run
          ${CMAKE_BINARY_DIR}/wineprefix ${CMAKE_BINARY_DIR}/wine-session-stop-test)
set_tests_properties(wine_session_stop_spares_other_programs PROPERTIES LABELS wine TIMEOUT 300)

# What the shared test programs are compiled with: the source tree's includes (the test helpers and
# toolkit/TextRules.h) and the system's wide API.
add_library(varnocle_windows_test_base INTERFACE)
target_include_directories(varnocle_windows_test_base INTERFACE ${PROJECT_SOURCE_DIR})
target_link_libraries(varnocle_windows_test_base INTERFACE varnocle_platform_api varnocle_warnings)

# varnocle_add_test(NAME SOURCES a.cpp... LIBS lib... [TIMEOUT s] [DIFFERING case...]), as the
# platform's test folders call it on Linux. DIFFERING names the cases where the system behaves
# otherwise than our layer and the layer does not follow yet: they are left out of the run, and the
# list is the work still to do.
function(varnocle_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS;DIFFERING" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
  target_link_libraries(${name} PRIVATE ${T_LIBS} varnocle_windows_test_base gtest gtest_main)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(filter)
  if(T_DIFFERING)
    string(REPLACE ";" ":" filter "--gtest_filter=-${T_DIFFERING}")
  endif()
  # The programs that drive the desktop through the test host (windows on Xvfb under openbox, input
  # through SendInput, activation and the screen's pixels) run in the session, in the end-to-end
  # pass: scripts/test gives one that lost a race with the desktop a second try and names it. The
  # others only compute or draw into memory: a failure there is a fault, so they run once, in the
  # prefix as any Windows test does (under the display of the run).
  if(varnocle_test_host IN_LIST T_LIBS)
    add_test(NAME windows_${name}
      COMMAND ${wine_session} run ${wine_session_args} $<TARGET_FILE:${name}> --gtest_brief=1 ${filter})
    set_tests_properties(windows_${name} PROPERTIES FIXTURES_REQUIRED wine_session RESOURCE_LOCK wine_session
      LABELS "wine;windows-shared;e2e;${T_LABELS}")
  else()
    add_test(NAME windows_${name} COMMAND ${name} --gtest_brief=1 ${filter})
    set_tests_properties(windows_${name} PROPERTIES LABELS "wine;windows-shared;${T_LABELS}")
  endif()
  set_tests_properties(windows_${name} PROPERTIES FAIL_REGULAR_EXPRESSION "${VARNOCLE_WINE_CRASH}" TIMEOUT ${T_TIMEOUT})
endfunction()

add_subdirectory(${PROJECT_SOURCE_DIR}/tests/platform/host ${CMAKE_CURRENT_BINARY_DIR}/platform/host)
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/platform/codec ${CMAKE_CURRENT_BINARY_DIR}/platform/codec)
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/platform/core ${CMAKE_CURRENT_BINARY_DIR}/platform/core)
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/platform/gdi ${CMAKE_CURRENT_BINARY_DIR}/platform/gdi)
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/toolkit ${CMAKE_CURRENT_BINARY_DIR}/toolkit)
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/platform/controls ${CMAKE_CURRENT_BINARY_DIR}/platform/controls)
