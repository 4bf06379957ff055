# The sanitized pass of the test command: each logic suite once more, against twins of the libraries and
# programs it tests compiled with AddressSanitizer and UndefinedBehaviorSanitizer. A twin of test code (the
# suites, their support libraries and helper programs) is linked from the original's objects, so the suites'
# own code is compiled once for both passes; a twin of the program's code is compiled again. Twins lie in
# sanitized/bin and sanitized/lib, where the suites look for what they run (tests/support/BuiltPrograms.h):
# libraries under their originals' file names, programs under their own (norvacms_sanitized).
#
# The suites to twin are recorded by norva_add_sanitized_test (tests/CMakeLists.txt). Twins are made here, in
# the top folder, once every target they copy is complete; the source file properties of norva_core's files
# are set in this folder too.

set(NORVA_SANITIZED_DIR ${PROJECT_BINARY_DIR}/sanitized)
configure_file(${PROJECT_SOURCE_DIR}/config/service.ini ${NORVA_SANITIZED_DIR}/bin/service.ini COPYONLY)

# The sanitizers want the compiler's plain code: no optimisation (which also drops the checked libc calls
# _FORTIFY_SOURCE asks for) and assertions on.
add_library(norva_sanitizer_flags INTERFACE)
target_link_libraries(norva_sanitizer_flags INTERFACE norva_warnings)
target_compile_options(norva_sanitizer_flags INTERFACE -O0 -UNDEBUG -fsanitize=address,undefined
                                                       -fno-omit-frame-pointer)
target_link_options(norva_sanitizer_flags INTERFACE -fsanitize=address,undefined)

# norva_twin_name(<out> <item>): the twin of a target of ours, the sanitizer flags for the release flags, and
# anything else (Qt, system libraries, link options) as it is.
function(norva_twin_name out item)
  set(name ${item})
  if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
    set(name ${CMAKE_MATCH_1})
  endif()
  if(name STREQUAL "norva_flags")
    set(twin norva_sanitizer_flags)
  elseif(TARGET ${name})
    get_target_property(imported ${name} IMPORTED)
    get_target_property(type ${name} TYPE)
    if(imported OR type STREQUAL "INTERFACE_LIBRARY")
      set(${out} ${item} PARENT_SCOPE)
      return()
    endif()
    norva_sanitized_twin(${name})
    set(twin ${name}_sanitized)
  else()
    set(${out} ${item} PARENT_SCOPE)
    return()
  endif()
  if(item MATCHES "^\\$<LINK_ONLY:")
    set(twin "$<LINK_ONLY:${twin}>")
  endif()
  set(${out} ${twin} PARENT_SCOPE)
endfunction()

# norva_copy_mapped(<twin> <target> <property>...): the properties naming targets, each name mapped to its twin.
function(norva_copy_mapped twin target)
  foreach(property IN LISTS ARGN)
    get_target_property(items ${target} ${property})
    if(NOT items)
      continue()
    endif()
    set(mapped)
    foreach(item IN LISTS items)
      norva_twin_name(twin_item ${item})
      list(APPEND mapped ${twin_item})
    endforeach()
    set_property(TARGET ${twin} PROPERTY ${property} ${mapped})
  endforeach()
endfunction()

function(norva_copy_properties twin target)
  foreach(property IN LISTS ARGN)
    get_target_property(value ${target} ${property})
    if(NOT value STREQUAL "value-NOTFOUND")
      set_property(TARGET ${twin} PROPERTY ${property} ${value})
    endif()
  endforeach()
endfunction()

# norva_sanitized_twin(<target>): makes <target>_sanitized, and first the twins of what it links and needs.
function(norva_sanitized_twin target)
  set(twin ${target}_sanitized)
  if(TARGET ${twin})
    return()
  endif()
  get_target_property(type ${target} TYPE)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(tests_dir ${PROJECT_SOURCE_DIR}/tests)
  cmake_path(IS_PREFIX tests_dir ${source_dir} test_code)
  if(test_code)
    set(sources $<TARGET_OBJECTS:${target}>)
  else()
    get_target_property(listed ${target} SOURCES)
    set(sources)
    foreach(source IN LISTS listed)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
      list(APPEND sources ${source})
    endforeach()
  endif()
  if(type STREQUAL "EXECUTABLE")
    add_executable(${twin} ${sources})
  elseif(test_code)
    add_library(${twin} STATIC ${sources})
  else()
    string(REPLACE "_LIBRARY" "" kind ${type})
    add_library(${twin} ${kind} ${sources})
  endif()

  # A library twin keeps its original's file name, which the programs loading it know. A program twin keeps
  # its own: Ninja names a program's target after its file, and the original's name must build the original.
  get_target_property(library_dir ${target} LIBRARY_OUTPUT_DIRECTORY)
  set(twin_library_dir ${NORVA_SANITIZED_DIR}/lib)
  if(library_dir STREQUAL NORVA_RUNTIME_DIR)
    set(twin_library_dir ${NORVA_SANITIZED_DIR}/bin)
  endif()
  set_target_properties(${twin} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NORVA_SANITIZED_DIR}/bin
    LIBRARY_OUTPUT_DIRECTORY ${twin_library_dir} ARCHIVE_OUTPUT_DIRECTORY ${NORVA_SANITIZED_DIR}/archive)
  if(NOT type STREQUAL "EXECUTABLE")
    get_target_property(output_name ${target} OUTPUT_NAME)
    if(NOT output_name)
      set(output_name ${target})
    endif()
    set_target_properties(${twin} PROPERTIES OUTPUT_NAME ${output_name})
  endif()

  norva_copy_mapped(${twin} ${target} LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
  norva_copy_properties(${twin} ${target} LINK_OPTIONS PREFIX)
  if(test_code)
    set_target_properties(${twin} PROPERTIES AUTOMOC OFF AUTORCC OFF)
  else()
    norva_copy_properties(${twin} ${target} AUTOMOC AUTORCC INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS
      INTERFACE_INCLUDE_DIRECTORIES INTERFACE_COMPILE_DEFINITIONS PRECOMPILE_HEADERS POSITION_INDEPENDENT_CODE
      CXX_VISIBILITY_PRESET VISIBILITY_INLINES_HIDDEN)
    norva_copy_mapped(${twin} ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    # Compiled for one run of the suites: in batches, so that the common headers are parsed once a batch.
    set_target_properties(${twin} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()

  # What it runs or loads (the programs a suite starts, the modules a library opens) is twinned too.
  get_target_property(needs ${target} MANUALLY_ADDED_DEPENDENCIES)
  foreach(need IN LISTS needs)
    norva_twin_name(twin_need ${need})
    if(TARGET ${twin_need})
      add_dependencies(${twin} ${twin_need})
    endif()
  endforeach()
endfunction()

get_property(sanitized_targets GLOBAL PROPERTY NORVA_SANITIZED_TARGETS)
list(REMOVE_DUPLICATES sanitized_targets)
foreach(target IN LISTS sanitized_targets)
  norva_sanitized_twin(${target})
endforeach()
