# kx_add_module(<name> DIR <dir> [DEPS <targets>...])
# One static library per framework module, built from every source of its folder.
function(kx_add_module name)
  cmake_parse_arguments(KXM "" "DIR" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${KXM_DIR}/*.cpp ${KXM_DIR}/*.c)
  if(NOT _srcs)
    return()
  endif()
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${KXM_DIR} ${PROJECT_SOURCE_DIR}/src)
  # A framework module that has no sources yet has no library to link.
  foreach(_dep ${KXM_DEPS})
    if(TARGET ${_dep} OR NOT _dep MATCHES "^kx")
      target_link_libraries(${name} PUBLIC ${_dep})
    endif()
  endforeach()
endfunction()

# kx_add_test_suite(<name> DIR <dir> DEPS <targets>... [LABEL <label>])
# One GoogleTest executable per module. CTest runs it in a few processes (shards, one per dozen
# test files), each running its share of the tests in one process in a random order: process
# start-up is paid once per shard, not once per test, and tests that lean on one another's state
# fail. A failed shard prints the seed of its order (--gtest_random_seed=<seed> repeats it).
# Test code builds at -O1 with line tables only: it compiles about twice as fast as -O2 -g, and
# sanitizer stack traces keep their file and line.
function(kx_add_test_suite name)
  cmake_parse_arguments(KXT "" "DIR;LABEL" "DEPS" ${ARGN})
  if(NOT KXT_LABEL)
    set(KXT_LABEL unit)
  endif()
  file(GLOB _srcs CONFIGURE_DEPENDS ${KXT_DIR}/*.cpp)
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE ${KXT_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1 -g1>)
  list(LENGTH _srcs _files)
  math(EXPR _shards "(${_files} + 11) / 12")
  math(EXPR _last "${_shards} - 1")
  foreach(_i RANGE ${_last})
    set(_test ${name})
    if(_shards GREATER 1)
      set(_test ${name}.${_i})
    endif()
    add_test(NAME ${_test} COMMAND ${name} --gtest_shuffle WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${_test} PROPERTIES LABELS ${KXT_LABEL}
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${_shards};GTEST_SHARD_INDEX=${_i}")
  endforeach()
endfunction()
