# cmake -DDPKG_DEB=... -DPACKAGES=... -DVERSION=... -P CheckPackageFields.cmake
# Checks the control fields of the two packages in PACKAGES: the command's package pulls in no Qt
# and takes over the command from the single package of old, and every description line fits in
# 80 columns.
cmake_minimum_required(VERSION 3.25)
file(GLOB debs RELATIVE ${PACKAGES} ${PACKAGES}/*.deb)
list(SORT debs)
if(NOT debs MATCHES "^tarnwick-cli_${VERSION}_[a-z0-9]+\\.deb;tarnwick_${VERSION}_[a-z0-9]+\\.deb$")
    message(FATAL_ERROR "expected tarnwick-cli and tarnwick ${VERSION}, found: ${debs}")
endif()

function(read_field deb field outputVariable)
    execute_process(COMMAND ${DPKG_DEB} --field ${PACKAGES}/${deb} ${field}
        OUTPUT_VARIABLE value RESULT_VARIABLE result OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "dpkg-deb --field ${deb} ${field} failed: ${result}")
    endif()
    set(${outputVariable} "${value}" PARENT_SCOPE)
endfunction()

function(expect deb field pattern)
    read_field(${deb} ${field} value)
    if(NOT value MATCHES "${pattern}")
        message(SEND_ERROR "${deb}: ${field} is \"${value}\", expected to match ${pattern}")
    endif()
endfunction()

function(refuse deb field pattern)
    read_field(${deb} ${field} value)
    if(value MATCHES "${pattern}")
        message(SEND_ERROR "${deb}: ${field} is \"${value}\", must not match ${pattern}")
    endif()
endfunction()

list(GET debs 0 cli)
list(GET debs 1 window)
string(REPLACE "." "\\." version ${VERSION})

expect(${cli} Depends "libpcre2-8-0")
refuse(${cli} Depends "[Qq][Tt]|tarnwick")
expect(${cli} Breaks "^tarnwick \\(<< ${version}\\)$")
expect(${cli} Replaces "^tarnwick \\(<< ${version}\\)$")
expect(${window} Depends "libqt6widgets6")
expect(${window} Depends "qt6-qpa-plugins")
expect(${window} Recommends "tarnwick-cli \\(= ${version}\\)")

foreach(deb IN LISTS debs)
    read_field(${deb} Description description)
    string(REPLACE ";" "," description "${description}")
    string(REPLACE "\n" ";" lines "${description}")
    foreach(line IN LISTS lines)
        string(LENGTH "${line}" columns)
        if(columns GREATER 80)
            message(SEND_ERROR "${deb}: description line of ${columns} columns: ${line}")
        endif()
    endforeach()
endforeach()
