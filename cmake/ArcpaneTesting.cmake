# arcpane_add_test(NAME SOURCES ... LIBS ... [LABELS ...] [ENV ...])
# Tests run under the X server that the test script starts; tests that need no
# display set QT_QPA_PLATFORM=offscreen through ENV. Qt's X11 platform runs without GL (the GL
# driver leaks at exit under LeakSanitizer and nothing here draws with GL).
function(arcpane_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${ARCPANE_WARNINGS})
  target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${T_LABELS}"
    ENVIRONMENT "QT_XCB_GL_INTEGRATION=none;ARCPANE_SOURCE_DIR=${PROJECT_SOURCE_DIR};ARCPANE_FIXTURES=${PROJECT_SOURCE_DIR}/../shared/fixtures/archives;${T_ENV}"
    TIMEOUT 300)
endfunction()
