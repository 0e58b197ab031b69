# The folder rules of the client, enforced by the build (see docs/design-notes.md, "Layering").
#
# One static library per layer of a folder of src/: <folder>/core/<folder>/ holds the logic without
# widgets (lanque_<folder>_core, or lanque_<folder> where a folder has no widgets at all), and
# <folder>/gui/<folder>/ the windows and the handlers that tie the logic to them (lanque_<folder>). A
# library's include root is its layer folder, so a source reaches only the headers of the libraries it
# links: an include of a folder it may not use does not compile, however it is written.

# What each folder may use, by library (without the "lanque_" prefix). A folder's GUI library may also use
# its own core. Checked for every library of src/ and every test of tests/<folder>/; a folder's
# CMakeLists that links anything else stops the configuration.
set(LANQUE_MAY_USE_net "")
set(LANQUE_MAY_USE_store net)
set(LANQUE_MAY_USE_kernel net)
set(LANQUE_MAY_USE_notices kernel net ui)
set(LANQUE_MAY_USE_docking kernel net store ui)
set(LANQUE_MAY_USE_finance kernel net store ui)
set(LANQUE_MAY_USE_ui kernel net)
set(LANQUE_MAY_USE_renting kernel net store ui notices journal_core)
set(LANQUE_MAY_USE_account kernel net store ui)
set(LANQUE_MAY_USE_projects kernel net store ui)
set(LANQUE_MAY_USE_receive kernel net store ui notices projects_core renting_core renting journal_core)
set(LANQUE_MAY_USE_send kernel net store ui projects_core renting_core renting journal_core)
set(LANQUE_MAY_USE_journal kernel net store ui renting_core)
set(LANQUE_MAY_USE_scripting kernel net store ui renting_core renting receive_core receive)
set(LANQUE_MAY_USE_app net store kernel docking_core docking finance_core finance ui notices account_core account
                       projects_core projects renting_core renting receive_core receive send_core send journal_core journal
                       scripting_core scripting)

# lanque_check_uses(WHO FOLDER LIBS...): stops the configuration when WHO, of FOLDER, links a library of
# ours that FOLDER may not use. EXTRA names what else WHO may use (tests: the whole client, the platform).
function(lanque_check_uses who folder)
  cmake_parse_arguments(C "" "" "LIBS;EXTRA" ${ARGN})
  set(allowed ${LANQUE_MAY_USE_${folder}} ${folder} ${folder}_core ${C_EXTRA})
  foreach(lib ${C_LIBS})
    # The compile policy, the simulated platform and test support are no folders of src/.
    if(NOT lib MATCHES "^lanque_" OR lib MATCHES "^lanque_(policy|sim|.*testsupport)$")
      continue()
    endif()
    string(REGEX REPLACE "^lanque_" "" used ${lib})
    if(NOT used IN_LIST allowed)
      message(FATAL_ERROR "${who} (${folder}/) links ${lib}, but ${folder}/ may use only: ${allowed}")
    endif()
  endforeach()
endfunction()

# lanque_library(NAME LAYER core|gui [PUBLIC libs...] [PRIVATE libs...])
#   Every .h and .cpp of <this folder>/<LAYER>/<folder>/. PUBLIC: what its headers include; PRIVATE:
#   what only its sources include.
function(lanque_library name)
  cmake_parse_arguments(L "" "LAYER" "PUBLIC;PRIVATE" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_CURRENT_SOURCE_DIR}/${L_LAYER})
  file(GLOB files CONFIGURE_DEPENDS ${root}/${folder}/*.h ${root}/${folder}/*.cpp)
  # The name tells the layer, which the checks below and the users of a library rely on.
  if(L_LAYER STREQUAL "gui" OR folder MATCHES "^(net|store|kernel)$")
    set(expected lanque_${folder})
  else()
    set(expected lanque_${folder}_core)
  endif()
  if(NOT name STREQUAL expected OR NOT L_LAYER MATCHES "^(core|gui)$")
    message(FATAL_ERROR "the ${L_LAYER} library of ${folder}/ is named ${expected}, not ${name}")
  endif()
  lanque_check_uses(${name} ${folder} LIBS ${L_PUBLIC} ${L_PRIVATE})
  add_library(${name} STATIC ${files})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE lanque_policy ${L_PRIVATE})
  # The core has no widgets: it links neither Qt's GUI modules nor a GUI library of ours, so not even a
  # header of theirs is reachable from it.
  if(L_LAYER STREQUAL "core")
    foreach(lib ${L_PUBLIC} ${L_PRIVATE})
      if(lib MATCHES "^Qt6::(Gui|Widgets)$"
         OR (lib MATCHES "^lanque_" AND NOT lib MATCHES "^lanque_(.*_core|net|store|kernel|policy)$"))
        message(FATAL_ERROR "${name} is a core library and may not link ${lib}")
      endif()
    endforeach()
  endif()
endfunction()

# Every library of the client: what the composition root, its tests and benchmarks link.
set(LANQUE_CLIENT_LIBS ${LANQUE_MAY_USE_app})
list(TRANSFORM LANQUE_CLIENT_LIBS PREPEND lanque_)
list(APPEND LANQUE_CLIENT_LIBS lanque_app lanque_app_core)
