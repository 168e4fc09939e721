# arcpane_add_test(NAME SOURCES ... LIBS ... [LABELS ...] [ENV ...] [PRIVATE_DISPLAY])
# Tests run under the X server that the test script starts; tests that need no
# display set QT_QPA_PLATFORM=offscreen through ENV, tests that move the pointer, check the
# input focus or check that an ended process's windows are gone get an X server of their own
# with PRIVATE_DISPLAY. Qt's X11 platform runs without GL (the GL
# driver leaks at exit under LeakSanitizer and nothing here draws with GL).
# The shared archive fixtures sit beside the repository: beside this checkout, beside the
# repository a worktree belongs to, or beside the repository this one was cloned from.
# ARCPANE_FIXTURES in the environment overrides the search.
function(arcpane_find_fixtures out)
  if(DEFINED ENV{ARCPANE_FIXTURES})
    set(${out} "$ENV{ARCPANE_FIXTURES}" PARENT_SCOPE)
    return()
  endif()
  set(candidates "${PROJECT_SOURCE_DIR}/..")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-common-dir
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE common OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${GIT_EXECUTABLE} config --get remote.origin.url
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE origin OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    list(APPEND candidates "${common}/../..")
    if(origin MATCHES "^/")
      list(APPEND candidates "${origin}/..")
    endif()
  endif()
  foreach(base ${candidates})
    if(EXISTS "${base}/shared/fixtures/archives")
      get_filename_component(found "${base}/shared/fixtures/archives" ABSOLUTE)
      set(${out} "${found}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "${PROJECT_SOURCE_DIR}/../shared/fixtures/archives" PARENT_SCOPE)
endfunction()
arcpane_find_fixtures(ARCPANE_FIXTURES_DIR)

function(arcpane_add_test name)
  cmake_parse_arguments(T "PRIVATE_DISPLAY" "" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${ARCPANE_WARNINGS})
  target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
  if(T_PRIVATE_DISPLAY)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/privatedisplay.sh $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS "${T_LABELS}"
    ENVIRONMENT "QT_XCB_GL_INTEGRATION=none;ARCPANE_SOURCE_DIR=${PROJECT_SOURCE_DIR};ARCPANE_FIXTURES=${ARCPANE_FIXTURES_DIR};${T_ENV}"
    TIMEOUT 300)
endfunction()
