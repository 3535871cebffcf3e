# Each layer is one static library made of every source file below its folder, so adding a
# file needs no edit here. Headers are included as "layer/…" relative to src/.

# dirs is a ;-list of folders that together make the layer.
function(discturf_layer name dirs)
  set(sources "")
  foreach(dir ${dirs})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_BINARY_DIR}/layer_stubs/${name}.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet.\n")
    set(sources ${stub})
  endif()
  add_library(discturf_${name} STATIC ${sources})
  target_include_directories(discturf_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(discturf_${name} PUBLIC ${ARGN})
endfunction()

# Every folder under tests/ that holds .cpp files becomes one GoogleTest program named after
# its path (tests/engine/prefs -> test_engine_prefs), linked against the whole headless game.
function(discturf_tests root)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/*.cpp)
  set(dirs "")
  foreach(f ${all})
    get_filename_component(d ${f} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d ${dirs})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${d})
    string(REPLACE "/" "_" target ${rel})
    string(REGEX REPLACE "^tests" "test" target ${target})
    # Tests of the window and of drawing with GL need the GL and native platform layers; the
    # backends beside the platform (tests/platform/sqlite, ...) build headless too.
    set(windowed FALSE)
    if(rel MATCHES "^tests/(render/gl|e2e|platform/native|tools/discturf)" OR rel STREQUAL "tests/platform")
      set(windowed TRUE)
      if(DISCTURF_HEADLESS)
        continue()
      endif()
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${d}/*.cpp)
    add_executable(${target} ${sources})
    if(windowed)
      target_link_libraries(${target} PRIVATE discturf_platform_native)
    endif()
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/bench)
    target_link_libraries(${target} PRIVATE discturf_app discturf_store_sqlite discturf_http_native GTest::gtest
                                            GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE DISCTURF_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                 DISCTURF_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
  endforeach()
endfunction()

# Every .cpp directly in bench/ is one Google Benchmark program.
function(discturf_benches root)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/*.cpp)
  foreach(f ${sources})
    get_filename_component(n ${f} NAME_WE)
    # Benchmarks of the picture (render_*.cpp) need a window: not in the headless build.
    if(n MATCHES "^render" AND DISCTURF_HEADLESS)
      continue()
    endif()
    add_executable(bench_${n} ${f})
    if(n MATCHES "^render")
      target_link_libraries(bench_${n} PRIVATE discturf_platform_native)
    endif()
    target_include_directories(bench_${n} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/bench)
    target_link_libraries(bench_${n} PRIVATE discturf_app benchmark::benchmark)
  endforeach()
endfunction()
