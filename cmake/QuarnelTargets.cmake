# Helpers that keep each folder's CMakeLists short.

# qm_library(<name> SOURCES ... DEPS ...): one static library per source folder.
function(qm_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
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
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # ENV takes one NAME=VALUE: the discovery script flattens lists, so a second one would be lost.
  list(LENGTH ARG_ENV env_count)
  if(env_count GREATER 1)
    message(FATAL_ERROR "qm_test(${name}): ENV takes one NAME=VALUE")
  endif()
  if(ARG_ENV)
    set(properties ENVIRONMENT "${ARG_ENV}")
  endif()
  # Both limits only bound a hang: on two loaded cores a sanitized program takes many times its
  # quiet time to list its tests, and the longest randomised test has taken over five minutes.
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 300
    PROPERTIES ${properties} TIMEOUT 900)
endfunction()

# qm_program_module(<name> SOURCES ... DEPS ...): lib<name>.so, a module the program opens by its
# absolute path in lib/quarnel-mill/ with its first use; only its entry functions are exported.
function(qm_program_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES
    PREFIX lib
    LIBRARY_OUTPUT_DIRECTORY ${QM_LIB_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # Under the sanitizers the runtime is the program's (clang links it into executables only), so
  # the instrumented module is left to resolve its calls into it when it is loaded.
  if(NOT (QM_SANITIZE OR QM_FUZZ))
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  install(TARGETS ${name} LIBRARY DESTINATION lib/quarnel-mill)
endfunction()
