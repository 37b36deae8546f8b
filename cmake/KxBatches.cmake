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

# The C++ sources of target that the project itself holds (none generated in the build tree), as
# absolute paths in the target's order, into the list named out; empty for a target that is not a
# library or program.
function(kx_own_sources target out)
  set(paths "")
  get_target_property(type ${target} TYPE)
  if(type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
    get_target_property(sourceDir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      if(source MATCHES "\\$<" OR NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${sourceDir})
      string(FIND ${path} ${PROJECT_SOURCE_DIR}/ inSources)
      string(FIND ${path} ${PROJECT_BINARY_DIR}/ generated)
      if(inSources EQUAL 0 AND NOT generated EQUAL 0)
        list(APPEND paths ${path})
      endif()
    endforeach()
  endif()
  set(${out} ${paths} PARENT_SCOPE)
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

# Fails the build when two sources batched together keep a name of the same spelling to
# themselves (an anonymous namespace, static, a namespace-scope constant, a macro left defined):
# in one batch the two names clash or, worse, overload each other. Checked for the sources of every
# library and program, folder by folder as they are batched, whether this build batches them or
# not, by tools/sourcecheck/kxprivatenames.
function(kx_check_private_names)
  kx_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(groups "")
  set(sources "")
  foreach(target ${targets})
    kx_own_sources(${target} paths)
    set(folders "")
    foreach(path ${paths})
      get_filename_component(folder ${path} DIRECTORY)
      string(MD5 key ${folder})
      list(APPEND folders ${key})
      list(APPEND group_${key} ${path})
      list(APPEND sources ${path})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    foreach(key ${folders})
      list(LENGTH group_${key} count)
      if(count GREATER 1)
        list(SORT group_${key})
        string(APPEND groups "${group_${key}}\n")
      endif()
      unset(group_${key})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES sources)
  set(list ${PROJECT_BINARY_DIR}/private_names.groups)
  file(CONFIGURE OUTPUT ${list} CONTENT "${groups}" @ONLY)
  set(stamp ${PROJECT_BINARY_DIR}/private_names.stamp)
  add_custom_command(OUTPUT ${stamp}
                     COMMAND kxprivatenames ${stamp} ${list}
                     DEPENDS kxprivatenames ${sources} ${list}
                     COMMENT "Checking that the sources batched together keep distinct private names"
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
