# Batched builds whose batch files name their sources by paths relative to the build tree.
# CMake's own batches include each source by its absolute path, so every checkout compiles
# different text and a fresh clone never hits the compiler cache; these batches are the same
# bytes in every checkout. Each library and program whose UNITY_BUILD property is on gets its
# C++ sources compiled in batches of at most KX_BATCH_SIZE from one folder.
set(KX_BATCH_SIZE 16)

# Every build-system target at or below directory, into the list named out.
function(kx_collect_targets directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    kx_collect_targets(${subdirectory} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Writes the batch files of target and compiles them in place of its C++ sources. Sources are
# batched folder by folder, in name order within a folder, so a file added or removed changes the
# batches of its own folder only.
function(kx_batch_target target)
  get_target_property(sourceDir ${target} SOURCE_DIR)
  get_target_property(binaryDir ${target} BINARY_DIR)
  get_target_property(sources ${target} SOURCES)
  set(batchDir ${binaryDir}/CMakeFiles/${target}.dir/batches)
  set(paths "")
  foreach(source ${sources})
    if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${sourceDir})
    list(APPEND paths ${path})
  endforeach()
  list(SORT paths)
  set(content "")
  set(count 0)
  set(index 0)
  set(folder "")
  foreach(path ${paths})
    get_filename_component(pathFolder ${path} DIRECTORY)
    if(count GREATER 0 AND (count EQUAL KX_BATCH_SIZE OR NOT pathFolder STREQUAL folder))
      kx_write_batch(${target} ${batchDir} ${index} "${content}")
      math(EXPR index "${index} + 1")
      set(content "")
      set(count 0)
    endif()
    set(folder ${pathFolder})
    file(RELATIVE_PATH relative ${batchDir} ${path})
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
  endforeach()
  if(count GREATER 0)
    kx_write_batch(${target} ${batchDir} ${index} "${content}")
  endif()
  if(paths)
    set_source_files_properties(${paths} DIRECTORY ${sourceDir} PROPERTIES HEADER_FILE_ONLY ON)
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
endfunction()

function(kx_write_batch target batchDir index content)
  file(CONFIGURE OUTPUT ${batchDir}/batch_${index}.cpp CONTENT "${content}")
  target_sources(${target} PRIVATE ${batchDir}/batch_${index}.cpp)
endfunction()

# Fails the build when two sources of one folder keep a name of the same spelling to themselves
# (an anonymous namespace, static, a namespace-scope constant, a macro left defined): such sources
# are compiled in one batch, where the two names clash or, worse, overload each other. Checked
# for every folder that holds a library's or program's sources, in batched builds or not, by
# tools/sourcecheck/kxprivatenames.
function(kx_check_private_names)
  kx_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(folders "")
  set(sources "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(sourceDir ${target} SOURCE_DIR)
    get_target_property(targetSources ${target} SOURCES)
    foreach(source ${targetSources})
      if(source MATCHES "\\$<" OR NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${sourceDir})
      string(FIND ${path} ${PROJECT_SOURCE_DIR}/ inSources)
      string(FIND ${path} ${PROJECT_BINARY_DIR}/ generated)
      if(inSources EQUAL 0 AND NOT generated EQUAL 0)
        get_filename_component(folder ${path} DIRECTORY)
        list(APPEND folders ${folder})
        list(APPEND sources ${path})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(REMOVE_DUPLICATES sources)
  list(SORT folders)
  set(stamp ${PROJECT_BINARY_DIR}/private_names.stamp)
  add_custom_command(OUTPUT ${stamp}
                     COMMAND kxprivatenames ${stamp} ${folders}
                     DEPENDS kxprivatenames ${sources}
                     COMMENT "Checking that the sources of each folder keep distinct private names"
                     VERBATIM)
  add_custom_target(kx_private_names ALL DEPENDS ${stamp})
endfunction()

# Batches every library and program of the project that asks for it.
function(kx_batch_all)
  kx_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(batch ${target} UNITY_BUILD)
    if(batch AND type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      kx_batch_target(${target})
    endif()
  endforeach()
endfunction()
