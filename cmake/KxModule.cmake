# kx_add_module(<name> DIR <dir> [LAYERS <layer>...] [DEPS <targets>...])
# One library per framework module (static, or shared with KX_SHARED_MODULES), built from every
# source of its folder and subfolders.
# Its public include directories are only the folders of its own headers: a module sees another
# module's headers only by linking it, so an include of a module it does not use fails to compile.
# A module in subfolders lists them in LAYERS, lowest first (a layer of several folders that use
# one another is one argument, its folders separated by spaces); building the module fails when a
# file includes a header from a folder above its own (cmake/KxCheckLayers.cmake).
function(kx_add_module name)
  cmake_parse_arguments(KXM "" "DIR" "DEPS;LAYERS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${KXM_DIR}/*.cpp ${KXM_DIR}/*.c)
  if(NOT _srcs)
    return()
  endif()
  add_library(${name} ${KX_MODULE_TYPE} ${_srcs})
  if(NOT name IN_LIST KX_FUZZ_UNCOVERED)
    target_compile_options(${name} PRIVATE ${KX_FUZZ_COVERAGE})
  endif()
  file(GLOB_RECURSE _hdrs CONFIGURE_DEPENDS ${KXM_DIR}/*.h)
  set(_incs)
  foreach(_h ${_hdrs})
    get_filename_component(_d ${_h} DIRECTORY)
    list(APPEND _incs ${_d})
  endforeach()
  list(REMOVE_DUPLICATES _incs)
  # Installed, a module's headers lie together in include/kestrix/<module>: includes name headers
  # without their folder.
  list(TRANSFORM _incs PREPEND "$<BUILD_INTERFACE:")
  list(TRANSFORM _incs APPEND ">")
  target_include_directories(${name} PUBLIC ${_incs} $<INSTALL_INTERFACE:${KX_INSTALL_INCLUDEDIR}/${name}>)
  install(TARGETS ${name} EXPORT KestrixTargets)
  install(FILES ${_hdrs} DESTINATION ${KX_INSTALL_INCLUDEDIR}/${name})
  kx_check_layers(${name} ${KXM_DIR} "${KXM_LAYERS}" "${_srcs};${_hdrs}")
  # The modules are added lower ones first, so a module it uses that is not built yet is missing
  # or sits above it.
  foreach(_dep ${KXM_DEPS})
    if(_dep MATCHES "^kx" AND NOT TARGET ${_dep})
      message(FATAL_ERROR "${name} uses ${_dep}, which is not a module below it")
    endif()
    target_link_libraries(${name} PUBLIC ${_dep})
  endforeach()
endfunction()

# Checks the module's includes against its layers whenever one of its files changes.
function(kx_check_layers name dir layers files)
  file(GLOB _subdirs LIST_DIRECTORIES true ${dir}/*)
  list(FILTER _subdirs EXCLUDE REGEX "/CMakeFiles$")
  set(_folders)
  foreach(_d ${_subdirs})
    if(IS_DIRECTORY ${_d})
      list(APPEND _folders ${_d})
    endif()
  endforeach()
  if(NOT layers)
    if(_folders)
      message(FATAL_ERROR "${name} has subfolders: list them in LAYERS, lowest first")
    endif()
    return()
  endif()
  string(REPLACE ";" "|" _layers "${layers}")
  string(REPLACE " " "," _layers "${_layers}")
  set(_stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_layers.stamp)
  add_custom_command(OUTPUT ${_stamp}
                     COMMAND ${CMAKE_COMMAND} -DMODULE=${name} -DDIR=${dir} -DLAYERS=${_layers} -DSTAMP=${_stamp}
                             -P ${PROJECT_SOURCE_DIR}/cmake/KxCheckLayers.cmake
                     DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/KxCheckLayers.cmake
                     COMMENT "Checking the includes of ${name} against its layers"
                     VERBATIM)
  add_custom_target(${name}_layers DEPENDS ${_stamp})
  add_dependencies(${name} ${name}_layers)
endfunction()

# kx_add_test_suite(<name> DIR <dir> DEPS <targets>... [LABEL <label>])
# One GoogleTest executable per module. CTest runs it whole in one process, its tests in a random
# order (a failed run prints the seed: --gtest_random_seed=<seed> repeats the order), so process
# start-up is paid once per program and tests that lean on one another's state fail. With
# KX_TEST_SHARD_FILES set, a program of more test files than that runs as several such processes
# (gtest shards), one per that many files, side by side.
# Test code builds unoptimised with line tables only: it compiles two to four times as fast as
# -O2 -g and takes a fifth less time than -O0 -g (the code under test keeps its own flags), and
# sanitizer stack traces keep their file and line.
set(KX_TEST_SHARD_FILES 0 CACHE STRING "Test files per CTest shard of a test program; 0 runs each program whole")
# With KX_TEST_PCH each test program precompiles GoogleTest and the standard headers it leans on:
# parsing them is about half of a test file's compile time when the file is compiled alone (the
# dev preset). ccache needs its precompiled-header sloppiness to cache those compiles.
option(KX_TEST_PCH "Precompile GoogleTest and the standard headers of each test program" OFF)
set(KX_TEST_PCH_HEADERS <gtest/gtest.h> <functional> <memory> <string> <vector>)

function(kx_add_test_suite name)
  cmake_parse_arguments(KXT "" "DIR;LABEL" "DEPS" ${ARGN})
  if(NOT KXT_LABEL)
    set(KXT_LABEL unit)
  endif()
  file(GLOB _srcs CONFIGURE_DEPENDS ${KXT_DIR}/*.cpp)
  add_executable(${name} ${_srcs})
  # The helpers several test folders share live in tests/harness.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/harness)
  target_link_libraries(${name} PRIVATE ${KXT_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Debug>:-O0 -g1>)
  if(KX_TEST_PCH)
    target_precompile_headers(${name} PRIVATE ${KX_TEST_PCH_HEADERS})
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>)
    if(CCACHE_PROGRAM)
      set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER
                            "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CCACHE_PROGRAM}")
    endif()
  endif()
  set(_shards 1)
  if(KX_TEST_SHARD_FILES GREATER 0)
    list(LENGTH _srcs _files)
    math(EXPR _shards "(${_files} + ${KX_TEST_SHARD_FILES} - 1) / ${KX_TEST_SHARD_FILES}")
  endif()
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
