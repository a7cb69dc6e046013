# Helpers that keep each subsystem in its own library and its own test program, so one
# folder can be built and tested alone: `cmake --build build --target orin_battle_tests`.

set(ORIN_WARNINGS -Wall -Wextra -Wpedantic)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports impossible overlaps inside std::basic_string copies at -O2 (its bug
  # 105651); the warning is noise for every u16string in the text model.
  list(APPEND ORIN_WARNINGS -Wno-restrict)
endif()
if(ORIN_WERROR)
  list(APPEND ORIN_WARNINGS -Werror)
endif()
if(ORIN_SANITIZE)
  # The sanitizers' instrumentation makes GCC 12 guess "maybe uninitialized" inside the
  # standard library (<regex>, std::function, std::optional); the plain build still reports it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND ORIN_WARNINGS -Wno-maybe-uninitialized)
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(ORIN_SANITIZE_THREAD)
  if(ORIN_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer: use a build of its own")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# orin_collect_sources(OUT dirs excluded-dirs)
# Every .cpp below the given folders (relative to the calling folder), leaving out the
# subfolders that belong to a library of their own.
function(orin_collect_sources out dirs excluded)
  set(sources)
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS excluded)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# orin_library(NAME DIRS dir... [DEPS target...])
# A static library of every .cpp below the given folders.
function(orin_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  orin_collect_sources(sources "${ARG_DIRS}" "${ARG_EXCLUDE}")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_compile_options(${name} PRIVATE ${ORIN_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    # A folder that holds only headers (or nothing yet) still gives a target to link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# orin_tests(NAME DIRS dir... LIBS target...)
# One GoogleTest program of every .cpp below the given folders, registered with CTest.
function(orin_tests name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;EXCLUDE" ${ARGN})
  orin_collect_sources(sources "${ARG_DIRS}" "${ARG_EXCLUDE}")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${ORIN_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} orin_test_support GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # The test main (tests/support/TestMain.cpp) picks the headless drivers; the sources are
  # found through the build's own paths.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# orin_bench(NAME SOURCES file... LIBS target...)
function(orin_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ORIN_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endfunction()
