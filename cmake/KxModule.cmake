# kx_add_module(<name> DIR <dir> [DEPS <targets>...])
# One static library per framework module, built from every source of its folder and subfolders.
# Its public include directories are only the folders of its own headers: a module sees another
# module's headers only by linking it, so an include of a module it does not use fails to compile.
function(kx_add_module name)
  cmake_parse_arguments(KXM "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${KXM_DIR}/*.cpp ${KXM_DIR}/*.c)
  if(NOT _srcs)
    return()
  endif()
  add_library(${name} STATIC ${_srcs})
  file(GLOB_RECURSE _hdrs CONFIGURE_DEPENDS ${KXM_DIR}/*.h)
  set(_incs)
  foreach(_h ${_hdrs})
    get_filename_component(_d ${_h} DIRECTORY)
    list(APPEND _incs ${_d})
  endforeach()
  list(REMOVE_DUPLICATES _incs)
  target_include_directories(${name} PUBLIC ${_incs})
  # The modules are added lower ones first, so a module it uses that is not built yet is missing
  # or sits above it.
  foreach(_dep ${KXM_DEPS})
    if(_dep MATCHES "^kx" AND NOT TARGET ${_dep})
      message(FATAL_ERROR "${name} uses ${_dep}, which is not a module below it")
    endif()
    target_link_libraries(${name} PUBLIC ${_dep})
  endforeach()
endfunction()

# kx_add_test_suite(<name> DIR <dir> DEPS <targets>...)
# One GoogleTest executable per module, every test registered with CTest under the label "unit".
function(kx_add_test_suite name)
  cmake_parse_arguments(KXT "" "DIR;LABEL" "DEPS" ${ARGN})
  if(NOT KXT_LABEL)
    set(KXT_LABEL unit)
  endif()
  file(GLOB _srcs CONFIGURE_DEPENDS ${KXT_DIR}/*.cpp)
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE ${KXT_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES LABELS ${KXT_LABEL})
endfunction()
