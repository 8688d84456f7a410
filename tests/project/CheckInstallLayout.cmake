# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DPREFIX=... -DAPP_ID=... -DVERSION=... -P CheckInstallLayout.cmake
# Installs everything, then each package's component on its own, and checks that every file lands
# where the installed programs and the desktop look for it, in the package of the program it serves.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})

function(install_into prefix)
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${ARGN}
        RESULT_VARIABLE result OUTPUT_QUIET)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cmake --install ${ARGN} failed: ${result}")
    endif()
endfunction()

function(installed_files prefix outputVariable)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
    list(SORT files)
    set(${outputVariable} ${files} PARENT_SCOPE)
endfunction()

install_into(${PREFIX}/all)
install_into(${PREFIX}/cli --component cli)
install_into(${PREFIX}/window --component window)
installed_files(${PREFIX}/all allFiles)
installed_files(${PREFIX}/cli cliFiles)
installed_files(${PREFIX}/window windowFiles)

set(cliExpected
    bin/tarnwick-cli
    share/man/man1/tarnwick-cli.1.gz
    share/bash-completion/completions/tarnwick-cli
    share/zsh/vendor-completions/_tarnwick-cli
    share/fish/vendor_completions.d/tarnwick-cli.fish
    share/doc/tarnwick-cli/copyright
    share/doc/tarnwick-cli/changelog.gz)
set(windowExpected
    bin/tarnwick
    share/tarnwick/HAND-M.CUR
    share/tarnwick/drag.ico
    share/tarnwick/x/o.cjs
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/man/man1/tarnwick.1.gz
    share/doc/tarnwick/copyright
    share/doc/tarnwick/changelog.gz)
foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND windowExpected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(component cli window)
    foreach(path IN LISTS ${component}Expected)
        if(NOT path IN_LIST ${component}Files)
            message(SEND_ERROR "not installed by component ${component}: ${path}")
        endif()
    endforeach()
endforeach()
set(samples ${windowFiles})
list(FILTER samples INCLUDE REGEX "^share/tarnwick/Samples/.*\\.vcf$")
if(NOT samples)
    message(SEND_ERROR "no sample files in share/tarnwick/Samples of component window")
endif()

# The two packages together hold the whole installation, and no file is in both, or dpkg would
# refuse to install the second.
foreach(path IN LISTS cliFiles)
    if(path IN_LIST windowFiles)
        message(SEND_ERROR "in both components: ${path}")
    endif()
endforeach()
set(splitFiles ${cliFiles} ${windowFiles})
list(SORT splitFiles)
list(REMOVE_DUPLICATES splitFiles)
if(NOT splitFiles STREQUAL allFiles)
    set(unpackaged ${allFiles})
    list(REMOVE_ITEM unpackaged ${splitFiles})
    message(SEND_ERROR "installed but in neither component: ${unpackaged}")
endif()

# Nothing of the build's own (tests, benchmark, fuzz target) is installed.
file(GLOB programs RELATIVE ${PREFIX}/all/bin ${PREFIX}/all/bin/*)
list(SORT programs)
if(NOT programs STREQUAL "tarnwick;tarnwick-cli")
    message(SEND_ERROR "bin holds ${programs}")
endif()

# Compressed files are gzip -9n of their source: no stored name or time stamp, so two builds of one
# source give the same package; the manual pages and the changelog name this version.
find_program(GZIP gzip REQUIRED)
string(REPLACE "." "\\." versionPattern ${VERSION})
foreach(pair IN ITEMS "share/man/man1/tarnwick.1.gz=data/man/tarnwick.1"
                      "share/man/man1/tarnwick-cli.1.gz=data/man/tarnwick-cli.1"
                      "share/doc/tarnwick/changelog.gz=data/changelog"
                      "share/doc/tarnwick-cli/changelog.gz=data/changelog")
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 installed)
    list(GET pair 1 source)
    file(READ ${PREFIX}/all/${installed} header LIMIT 8 HEX)
    # Bytes: 1f 8b (magic), 08 (deflate), flags (08 = a name follows), four bytes of time.
    string(SUBSTRING ${header} 6 2 flags)
    string(SUBSTRING ${header} 8 8 time)
    if(NOT header MATCHES "^1f8b08" OR NOT flags STREQUAL "00" OR NOT time STREQUAL "00000000")
        message(SEND_ERROR "${installed}: gzip header ${header} carries a name or a time stamp")
    endif()
    execute_process(COMMAND ${GZIP} -dc ${PREFIX}/all/${installed} OUTPUT_VARIABLE unpacked)
    file(READ ${SOURCE_DIR}/${source} original)
    if(NOT unpacked STREQUAL original)
        message(SEND_ERROR "${installed} does not unpack to ${source}")
    endif()
    if(installed MATCHES "/man1/")
        set(versionLine "^\\.TH [^\n]*\"Tarnwick ${versionPattern}\"")
    else()
        set(versionLine "^tarnwick \\(${versionPattern}\\) ")
    endif()
    if(NOT unpacked MATCHES "${versionLine}")
        message(SEND_ERROR "${installed}: its first line does not name version ${VERSION}")
    endif()
endforeach()

execute_process(COMMAND ${PREFIX}/all/bin/tarnwick-cli --version
    RESULT_VARIABLE result OUTPUT_VARIABLE version)
if(NOT result EQUAL 0 OR NOT version MATCHES "^tarnwick-cli ")
    message(SEND_ERROR "installed tarnwick-cli --version: ${result} ${version}")
endif()
file(REMOVE_RECURSE ${PREFIX})
