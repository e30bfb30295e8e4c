# Build helpers shared by every folder. Sources are globbed, so adding a file needs no edit here.

# The standard headers nearly every library file includes are about half of its compile time, so they are
# precompiled once, by a library of one empty file, and every library takes that copy. A precompiled header asks
# for the flags and predefined macros it was made with, so every library is compiled with OpenMP (glibc's
# <math.h> looks at _OPENMP), as most of them are through the foundation already.
function(kinemora_library_header target)
  target_link_libraries(${target} PRIVATE OpenMP::OpenMP_CXX)
  if(NOT KINEMORA_PCH)
    return()
  endif()
  if(NOT TARGET kinemora_library_header)
    add_library(kinemora_library_header STATIC ${PROJECT_SOURCE_DIR}/cmake/LibraryHeader.cpp)
    target_link_libraries(kinemora_library_header PRIVATE OpenMP::OpenMP_CXX)
    target_precompile_headers(kinemora_library_header PRIVATE
      <algorithm> <array> <atomic> <climits> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
      <limits> <map> <memory> <mutex> <new> <optional> <set> <string> <string_view> <unordered_map>
      <unordered_set> <utility> <vector>)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      target_compile_options(kinemora_library_header PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM kinemora_library_header)
  # g++ 12 takes some inlined string copies for out-of-bounds writes, depending on what else was inlined, which the
  # precompiled header changes: those reports stay warnings here (the sanitizer pass checks the bounds).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=array-bounds -Wno-error=stringop-overflow
      -Wno-error=stringop-overread -Wno-error=restrict)
  endif()
endfunction()

# kinemora_library(<name> [DEPENDS libs...] [SYSTEM_LIBS libs...])
# Makes the static library kinemora_<name> from every .cpp below the calling folder, but for subfolders that are
# libraries of their own.
function(kinemora_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;SYSTEM_LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  # A subfolder with a CMakeLists.txt of its own is a library of its own (render/gl below render).
  file(GLOB_RECURSE own_lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(own_list IN LISTS own_lists)
    get_filename_component(room ${own_list} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${room}/")
  endforeach()
  if(sources)
    add_library(kinemora_${name} STATIC ${sources})
    target_include_directories(kinemora_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(kinemora_${name} PUBLIC ${ARG_DEPENDS} ${ARG_SYSTEM_LIBS})
    kinemora_library_header(kinemora_${name})
  else()
    # A folder whose classes are all header-only so far.
    add_library(kinemora_${name} INTERFACE)
    target_include_directories(kinemora_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(kinemora_${name} INTERFACE ${ARG_DEPENDS} ${ARG_SYSTEM_LIBS})
  endif()
endfunction()

# The fontconfig configuration every test sees (tests/support/TestFontconfig.cpp sets it in each test program).
set(KINEMORA_TEST_FONTCONFIG ${PROJECT_SOURCE_DIR}/tests/data/fontconfig/fonts.conf)

# The definitions through which every test program finds its fixtures and sources.
function(kinemora_test_definitions target)
  target_compile_definitions(${target} PRIVATE
    KINEMORA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    KINEMORA_TEST_FONTCONFIG="${KINEMORA_TEST_FONTCONFIG}"
    KINEMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Most libraries bring OpenMP with them; every test program is compiled with it, so that all of them have the
  # same definitions (_OPENMP), as a shared precompiled header asks.
  target_link_libraries(${target} PRIVATE OpenMP::OpenMP_CXX)
  # The fuzz targets steer by the coverage counters of the libraries they link; a test program's own code needs
  # none, and compiles faster and a third smaller without them.
  if(KINEMORA_FUZZ)
    target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  # In an optimised build a test program's own code is compiled at -O1: the libraries it tests keep their -O2, and a
  # test file compiles in two thirds of the time.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  # g++ 12 takes the inlined copies of a string concatenation (std::string(a) + "b") for out-of-bounds writes,
  # depending on what else was inlined (the precompiled header changes that); test code's bounds are checked by
  # the sanitizer pass instead.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
  endif()
endfunction()

# GoogleTest's header is the heaviest include of every test file, so it is precompiled: every test program takes one
# precompiled copy, made first by a program of one empty test (its flags and definitions are the test programs' own,
# which both compilers ask of a precompiled header, and a program rather than a library, so that it is compiled
# position-independent as executables are). One copy rather than one a program also keeps the instrumented build
# half a gigabyte smaller. Clang's copy records no file times, so a compiler cache may hand it to another folder.
function(kinemora_test_header target)
  if(NOT KINEMORA_PCH)
    return()
  endif()
  if(NOT TARGET kinemora_test_header)
    add_executable(kinemora_test_header ${PROJECT_SOURCE_DIR}/tests/support/TestHeader.cpp)
    target_link_libraries(kinemora_test_header PRIVATE GTest::gtest GTest::gtest_main)
    kinemora_test_definitions(kinemora_test_header)
    target_precompile_headers(kinemora_test_header PRIVATE <gtest/gtest.h>)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      target_compile_options(kinemora_test_header PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM kinemora_test_header)
endfunction()

# kinemora_tests(<name> LIBS libs... [LABELS labels...] [MEMBER_KINDS])
# One GoogleTest program per test folder, from every .cpp in it; tests find fixtures through KINEMORA_TEST_DATA.
# Label "nosan" keeps a program out of the sanitizer pass. MEMBER_KINDS registers every member kind with the
# scene before the tests run, for programs that read, copy or build whole scenes.
function(kinemora_tests name)
  cmake_parse_arguments(ARG "MEMBER_KINDS" "" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/TestFontconfig.cpp)
  if(ARG_MEMBER_KINDS)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/MemberKindsEnvironment.cpp)
    list(APPEND ARG_LIBS kinemora_document)
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  kinemora_test_definitions(${name}_tests)
  kinemora_test_header(${name}_tests)
  # A value-parameterized test is listed by its case's name (or index), not by the printed value: a printed value
  # holds the bytes of pointers and padding, which change from build to build and would lose the test's known cost.
  gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS "${name};${ARG_LABELS}")
endfunction()

# kinemora_benchmark(<name> LIBS libs...): one Google Benchmark program from every .cpp in the folder.
function(kinemora_benchmark name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name}_bench ${sources})
  target_link_libraries(${name}_bench PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name}_bench PRIVATE KINEMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# kinemora_fuzzer(<name> LIBS libs...): the libFuzzer program fuzz_<name> from every .cpp in the folder;
# its seeds live in corpus/ beside it. scripts/fuzz-smoke.sh runs each one briefly.
function(kinemora_fuzzer name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(fuzz_${name} ${sources})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  # The target "fuzzers" builds every fuzz target and only the libraries they link (fuzz/CMakeLists.txt).
  set_property(GLOBAL APPEND PROPERTY KINEMORA_FUZZERS fuzz_${name})
endfunction()

# Adds every immediate subfolder of the calling folder that has a CMakeLists.txt.
function(kinemora_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
