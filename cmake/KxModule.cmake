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
