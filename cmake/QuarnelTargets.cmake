# Helpers that keep each folder's CMakeLists short.

# Headers parsed once per target instead of once per source file: GoogleTest's in every test, Qt's
# in every target on Qt Widgets. They are most of what a test or window source costs to compile.
set(QM_TEST_PRECOMPILED_HEADERS <gtest/gtest.h> <gmock/gmock.h>)
set(QM_QT_PRECOMPILED_HEADERS <QApplication> <QWidget> <QImage> <QPainter> <QFont> <QEvent>)

# Only in the sanitized build (the one every test runs in): with a precompiled header GCC's
# optimiser reports false bounds warnings inside libstdc++ that it keeps quiet about otherwise.
function(qm_precompile_headers target deps)
  if(NOT QM_SANITIZE)
    return()
  endif()
  if("Qt6::Widgets" IN_LIST deps OR "qm_gui" IN_LIST deps)
    target_precompile_headers(${target} PRIVATE ${QM_QT_PRECOMPILED_HEADERS} ${ARGN})
  elseif(ARGN)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# qm_library(<name> SOURCES ... DEPS ...): one static library per source folder.
function(qm_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    qm_precompile_headers(${name} "${ARG_DEPS}")
  else()  # a folder of headers only, so far
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# qm_test(<name> [OWN_MAIN] SOURCES ... DEPS ... ENV NAME=VALUE): one GoogleTest executable; every test
# gets its own registry database and temporary folder so that tests never touch the user's
# settings. OWN_MAIN: the sources bring main (for example to make a QCoreApplication first).
function(qm_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;DEPS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:qm_test_folder>)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  qm_precompile_headers(${name} "${ARG_DEPS}" ${QM_TEST_PRECOMPILED_HEADERS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # ENV takes one NAME=VALUE: the discovery script flattens lists, so a second one would be lost.
  list(LENGTH ARG_ENV env_count)
  if(env_count GREATER 1)
    message(FATAL_ERROR "qm_test(${name}): ENV takes one NAME=VALUE")
  endif()
  if(ARG_ENV)
    set(properties ENVIRONMENT "${ARG_ENV}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties} TIMEOUT 300)
endfunction()
