find_package(GTest REQUIRED)
include(GoogleTest)

# tarnwick_add_gtest(NAME SOURCES... LIBS ...) builds one GoogleTest executable and registers its cases.
function(tarnwick_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE TARNWICK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # The properties are a list of names and values, so ENVIRONMENT holds one variable here. The
    # label is the executable's name, so `ctest -L core_tests` runs one executable's cases.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30
        PROPERTIES ENVIRONMENT "TARNWICK_BUILD_DIR=${PROJECT_BINARY_DIR}" LABELS ${name})
endfunction()
