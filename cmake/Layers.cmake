# The layer table, the one place that says what may use what. Each row is
#   name | library target | folders and files (longest match wins) | layers it may use
# ("may use" is not transitive: a layer lists every layer it includes or links). The build links
# each layer's library with exactly the libraries its row allows (varnocle_layer_link), the ctest
# test `layer_includes` holds every #include of the tree to it (cmake/CheckIncludes.cmake), and the
# `layer_link_*` tests link each library on its own, whole, with only those libraries and no
# undefined symbol left, and `layer_symbols` holds each library's undefined symbols to what the rows
# it names define (tests/layers/CMakeLists.txt). docs/ARCHITECTURE.md shows the same table.
set(VARNOCLE_LAYERS
  # The platform, bottom up.
  "api|varnocle_platform_api|platform/include|"
  "codec|varnocle_codec|platform/codec|"
  "moduleres|varnocle_module_resources|platform/resources|api"
  "shell|varnocle_shell|platform/shell|api,codec"
  "gdi|varnocle_gdi|platform/gdi|api,codec,moduleres"
  "core|varnocle_core|platform/core|api,codec,moduleres,gdi,core-for-controls"
  # What the core exports for its controls: the table they register, the services they call.
  "core-for-controls|varnocle_core|platform/core/ControlsTable.h,platform/core/ControlsServices.h|api"
  "controls|varnocle_controls|platform/controls|api,core-for-controls,gdi"
  "headless|varnocle_backend_headless|platform/backends/headless|api,core,gdi"
  "sdl|varnocle_backend_sdl|platform/backends/sdl|api,codec,core,gdi"
  "web|varnocle_backend_web|platform/backends/web|api,codec,core,gdi"
  "platform|varnocle_platform|platform/PlatformParts.cpp|api,codec,moduleres,shell,gdi,core,core-for-controls,controls,headless,sdl,web"
  "entry|varnocle_platform_main|platform/entry|api,codec,core,platform"
  # Above the platform.
  "textrules|varnocle_textrules|toolkit/TextRules.h|api"
  "toolkit|varnocle_toolkit|toolkit|api,textrules,platform"
  "leaderboard|varnocle_leaderboard|leaderboard|api,textrules,codec,shell"
  "dialogs|varnocle_dialogs|toolkit/dialogs|api,textrules,toolkit,leaderboard"
  "game|varnocle_game|game|textrules,leaderboard"
  "resources|varnocle_resources|resources|"
  "app|varnocle_app|app|api,textrules,toolkit,dialogs,leaderboard,game,resources,platform,moduleres"
  # Programs and tests around the product: they may use any layer.
  "tools||tools|*"
  "tests||tests|*")

# The layers that reproduce the Win32 API. A Windows build (WIN32) uses the system's own headers and
# libraries in their place: it builds none of these, and a row naming one links the system instead
# (varnocle_platform, see platform/CMakeLists.txt).
# The program's resource table is the executable's own there, found by the system's FindResourceW.
set(VARNOCLE_WIN32_REPRODUCTION moduleres gdi core core-for-controls controls headless sdl web entry)

# The layers each build leaves out: the Windows build our reproduction of Win32 (above), the
# browser build (Emscripten) the sdl backend, which needs SDL2 and X11, and the Linux build the web
# backend, which needs a browser. A row naming an omitted layer links without it, and the layer
# checks (tests/layers) cover the libraries a build has.
if(WIN32)
  set(VARNOCLE_OMITTED_LAYERS ${VARNOCLE_WIN32_REPRODUCTION})
elseif(EMSCRIPTEN)
  set(VARNOCLE_OMITTED_LAYERS sdl)
else()
  set(VARNOCLE_OMITTED_LAYERS web)
endif()

# Fields of row `name`: <prefix>_TARGET, <prefix>_PATHS, <prefix>_USES (lists).
function(varnocle_layer_row name prefix)
  foreach(row ${VARNOCLE_LAYERS})
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 row_name)
    if(row_name STREQUAL name)
      list(GET fields 1 target)
      list(GET fields 2 paths)
      list(GET fields 3 uses)
      string(REPLACE "," ";" paths "${paths}")
      string(REPLACE "," ";" uses "${uses}")
      set(${prefix}_TARGET "${target}" PARENT_SCOPE)
      set(${prefix}_PATHS "${paths}" PARENT_SCOPE)
      set(${prefix}_USES "${uses}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no layer named ${name} in cmake/Layers.cmake")
endfunction()

# Links `target` (layer `name`'s library) with the libraries of the layers its row allows, and
# nothing else of ours; host libraries are added by the layer's own CMakeLists.txt.
function(varnocle_layer_link target name)
  varnocle_layer_row(${name} row)
  foreach(used ${row_USES})
    if(used IN_LIST VARNOCLE_OMITTED_LAYERS)
      continue()
    endif()
    varnocle_layer_row(${used} dep)
    if(dep_TARGET AND NOT dep_TARGET STREQUAL target)
      target_link_libraries(${target} PUBLIC ${dep_TARGET})
    endif()
  endforeach()
endfunction()
