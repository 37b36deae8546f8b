# The targets kx_own_compile and kx_own_compile_tests prove that every source and header of the
# project compiles on its own, as batched builds cannot: a source in a batch sees everything the
# sources before it included. Each source is checked alone (-fsyntax-only, through the compiler
# cache, its dependencies tracked, so only what changed is checked again) unless the build
# already compiles it alone, first of its batch or alone in its program; a header is checked
# through its source when the source includes it before anything else, and alone otherwise, with
# the flags of a program or library that includes it. kx_own_compile takes the framework's,
# tools' and programs' sources and every header; kx_own_compile_tests the test sources. A test
# source is checked as the file-by-file build (the dev preset) compiles it: by clang, with the
# headers that build precompiles for every test program (KX_TEST_PCH), GoogleTest's and a few
# standard ones, precompiled in front of it. The precompiled form also holds the templates those
# headers instantiate themselves, so a test source costs about half of what GCC takes for it.
# Without clang, test sources are checked by the build's compiler with nothing in front. Neither
# target is part of the default build; CI builds both.
function(kx_own_compile_all)
  kx_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(outputs "")
  set(covered "")
  set(checkDir ${PROJECT_BINARY_DIR}/own_compile)
  set(testOutputs "")
  kx_own_compile_test_pch(${checkDir} testPch)
  foreach(target ${targets})
    kx_own_sources(${target} paths)
    # Sources in batch order (cmake/KxBatches.cmake): the first of each batch is compiled alone.
    list(SORT paths)
    set(count 0)
    set(folder "")
    foreach(path ${paths})
      get_filename_component(pathFolder ${path} DIRECTORY)
      if(NOT pathFolder STREQUAL folder OR count EQUAL KX_BATCH_SIZE)
        set(count 0)
      endif()
      set(folder ${pathFolder})
      math(EXPR count "${count} + 1")
      if(path IN_LIST checkedSources)
        continue()
      endif()
      list(APPEND checkedSources ${path})
      if(KX_UNITY_BUILD AND count GREATER 1)
        string(FIND ${path} ${PROJECT_SOURCE_DIR}/tests/ inTests)
        set(prefix "")
        if(inTests EQUAL 0 AND testPch)
          set(prefix "-pch")
        endif()
        kx_own_compile_one(${target} ${path} "${prefix}" ${checkDir} output)
        if(inTests EQUAL 0)
          list(APPEND testOutputs ${output})
        else()
          list(APPEND outputs ${output})
        endif()
      endif()
      # Who includes a header lends it flags; a source's own header included before anything
      # else is covered by the source.
      kx_own_compile_includes(${path} included first)
      foreach(name ${included})
        if(NOT DEFINED user_${name})
          set(user_${name} ${target})
        endif()
      endforeach()
      get_filename_component(stem ${path} NAME_WE)
      get_filename_component(folder ${path} DIRECTORY)
      if(first STREQUAL "${stem}.h" AND EXISTS ${folder}/${first})
        list(APPEND covered ${folder}/${first})
      endif()
    endforeach()
  endforeach()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/tests/*.h
       ${PROJECT_SOURCE_DIR}/tools/*.h ${PROJECT_SOURCE_DIR}/bench/*.h ${PROJECT_SOURCE_DIR}/fuzz/*.h
       ${PROJECT_SOURCE_DIR}/examples/*.h)
  # Headers that only other headers include borrow the flags of those headers' users.
  set(changed TRUE)
  while(changed)
    set(changed FALSE)
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      if(NOT DEFINED user_${name})
        continue()
      endif()
      kx_own_compile_includes(${header} included first)
      foreach(other ${included})
        if(NOT DEFINED user_${other})
          set(user_${other} ${user_${name}})
          set(changed TRUE)
        endif()
      endforeach()
    endforeach()
  endwhile()
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    if(header IN_LIST covered OR NOT DEFINED user_${name})
      continue()
    endif()
    kx_own_compile_one(${user_${name}} ${header} "-include" ${checkDir} output)
    list(APPEND outputs ${output})
  endforeach()
  add_custom_target(kx_own_compile DEPENDS ${outputs})
  add_custom_target(kx_own_compile_tests DEPENDS ${testOutputs})
endfunction()

# The test programs' precompiled headers (KX_TEST_PCH_HEADERS) made by clang with the checks' own
# flags; the precompiled file's path into out, empty without clang. The compiler cache keys a
# check on the precompiled file's content, which holds no time stamp.
function(kx_own_compile_test_pch checkDir out)
  set(${out} "" PARENT_SCOPE)
  find_program(KX_CLANGXX clang++)
  if(NOT KX_CLANGXX)
    return()
  endif()
  set(header ${checkDir}/pch/kxOwnTestPch.h)
  list(TRANSFORM KX_TEST_PCH_HEADERS PREPEND "#include " OUTPUT_VARIABLE lines)
  list(JOIN lines "\n" text)
  file(WRITE ${header}.in "${text}\n")
  configure_file(${header}.in ${header} COPYONLY)
  add_custom_command(OUTPUT ${header}.pch
                     COMMAND ${KX_CLANGXX} -std=c++20 -Wall -Wextra -Werror -Xclang -fno-pch-timestamp
                             -fpch-instantiate-templates -x c++-header ${header}
                             -o ${header}.pch -MD -MF ${header}.pch.d -MT ${header}.pch
                     DEPFILE ${header}.pch.d
                     COMMENT "Precompiling the test programs' headers for the own compile of the tests"
                     VERBATIM)
  set(${out} ${header}.pch PARENT_SCOPE)
endfunction()

# One check: path compiled alone with the include folders and definitions of target; a header
# (prefix "-include") is taken in front of an empty source; a test source (prefix "-pch") is
# compiled by clang with the test programs' precompiled headers in front of it, the compiler cache
# told to key on its inputs.
function(kx_own_compile_one target path prefix checkDir out)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
  set(stamp ${checkDir}/${relative}.ok)
  set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  set(definitions "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  set(launcher ${CMAKE_CXX_COMPILER_LAUNCHER})
  set(compiler ${CMAKE_CXX_COMPILER})
  set(depends "")
  if(prefix STREQUAL "-include")
    set(input -x c++ -include ${path} /dev/null)
  elseif(prefix STREQUAL "-pch")
    set(pch ${checkDir}/pch/kxOwnTestPch.h.pch)
    set(compiler ${KX_CLANGXX})
    set(input -include-pch ${pch} ${path})
    set(depends ${pch})
    if(launcher)
      set(launcher ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${launcher})
    endif()
  else()
    set(input ${path})
  endif()
  add_custom_command(OUTPUT ${stamp}
                     COMMAND ${launcher} ${compiler} -std=c++20 -Wall -Wextra -Werror
                             "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
                             "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},;-D>>"
                             -fsyntax-only -MD -MF ${stamp}.d -MT ${stamp} ${input}
                     COMMAND touch ${stamp}
                     DEPENDS ${depends}
                     DEPFILE ${stamp}.d
                     COMMENT "Compiling ${relative} on its own"
                     COMMAND_EXPAND_LISTS VERBATIM)
  set(${out} ${stamp} PARENT_SCOPE)
endfunction()

# The names of the headers path includes in quotes, into out; the name its first include of either
# kind gives when that one is in quotes, into first (empty otherwise).
function(kx_own_compile_includes path out first)
  file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*include")
  set(names "")
  set(firstName "")
  set(atFirst TRUE)
  foreach(line ${lines})
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
      get_filename_component(name ${CMAKE_MATCH_1} NAME)
      list(APPEND names ${name})
      if(atFirst)
        set(firstName ${name})
      endif()
    endif()
    set(atFirst FALSE)
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
  set(${first} ${firstName} PARENT_SCOPE)
endfunction()
