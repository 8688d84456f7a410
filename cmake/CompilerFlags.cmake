include(CheckCXXCompilerFlag)

# Warnings only where the compiler takes them.
foreach(flag IN ITEMS -Wall -Wextra -Wpedantic)
    string(MAKE_C_IDENTIFIER "TARNWICK_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
        add_compile_options(${flag})
    endif()
endforeach()

# CI builds with warnings as errors, so a warning cannot reach main unnoticed.
option(TARNWICK_WERROR "Treat compiler warnings as errors" OFF)
if(TARNWICK_WERROR)
    add_compile_options(-Werror)
endif()

if(TARNWICK_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_FLAGS ${sanitizers})
    list(JOIN CMAKE_REQUIRED_FLAGS " " CMAKE_REQUIRED_FLAGS)
    set(CMAKE_REQUIRED_LINK_OPTIONS ${sanitizers})
    check_cxx_source_compiles("int main() { return 0; }" TARNWICK_HAS_SANITIZERS)
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(NOT TARNWICK_HAS_SANITIZERS)
        message(FATAL_ERROR "TARNWICK_SANITIZE: ${CMAKE_CXX_COMPILER} cannot build with ${sanitizers}")
    endif()
    add_compile_options(${sanitizers})
    add_link_options(${sanitizers})
    add_compile_definitions(TARNWICK_SANITIZED_BUILD)
endif()

# The two programs sit at the top of the build folder, with their support files beside them;
# everything else stays in the folder of its own CMakeLists.
function(tarnwick_place_program target)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# Hardening, as Debian builds its packages: the programs read files from anywhere. Only for
# optimised builds (fortified functions need optimisation) and never with the sanitizers, which
# replace the same library functions and check more than the fortified ones do.
if(NOT TARNWICK_SANITIZE)
    include(CheckLinkerFlag)
    include(CheckPIESupported)
    set(optimised $<CONFIG:Release,RelWithDebInfo>)
    check_cxx_compiler_flag(-fstack-protector-strong TARNWICK_HAS_STACK_PROTECTOR_STRONG)
    check_linker_flag(CXX LINKER:-z,relro,-z,now TARNWICK_HAS_RELRO_NOW)
    check_pie_supported(OUTPUT_VARIABLE pieMessage LANGUAGES CXX)
    add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>)
    if(TARNWICK_HAS_STACK_PROTECTOR_STRONG)
        add_compile_options($<${optimised}:-fstack-protector-strong>)
    endif()
    if(TARNWICK_HAS_RELRO_NOW)
        add_link_options($<${optimised}:LINKER:-z,relro,-z,now>)
    endif()
    if(CMAKE_CXX_LINK_PIE_SUPPORTED)
        set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    else()
        message(STATUS "Programs built without PIE: ${pieMessage}")
    endif()
endif()
