# cmake -DBUILD_DIR=... -DPREFIX=... -DAPP_ID=... -P CheckInstallLayout.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
    bin/tarnwick
    bin/tarnwick-cli
    share/tarnwick/HAND-M.CUR
    share/tarnwick/drag.ico
    share/tarnwick/x/o.cjs
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/man/man1/tarnwick.1
    share/man/man1/tarnwick-cli.1
    share/bash-completion/completions/tarnwick-cli
    share/zsh/vendor-completions/_tarnwick-cli
    share/fish/vendor_completions.d/tarnwick-cli.fish)
foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
file(GLOB samples RELATIVE ${PREFIX} ${PREFIX}/share/tarnwick/Samples/*.vcf)
if(NOT samples)
    message(SEND_ERROR "no sample files in share/tarnwick/Samples")
endif()
foreach(path IN LISTS expected)
    if(NOT EXISTS ${PREFIX}/${path})
        message(SEND_ERROR "not installed: ${path}")
    endif()
endforeach()

# Nothing of the build's own (tests, benchmark, fuzz target) is installed.
file(GLOB programs RELATIVE ${PREFIX}/bin ${PREFIX}/bin/*)
list(SORT programs)
if(NOT programs STREQUAL "tarnwick;tarnwick-cli")
    message(SEND_ERROR "bin holds ${programs}")
endif()

execute_process(COMMAND ${PREFIX}/bin/tarnwick-cli --version
    RESULT_VARIABLE result OUTPUT_VARIABLE version)
if(NOT result EQUAL 0 OR NOT version MATCHES "^tarnwick-cli ")
    message(SEND_ERROR "installed tarnwick-cli --version: ${result} ${version}")
endif()
file(REMOVE_RECURSE ${PREFIX})
