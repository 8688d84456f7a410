# cmake -DPACKAGES=... -P RunLintian.cmake
# Runs lintian on the packages in PACKAGES; an error or a warning fails. The notes it prints at the
# informational level do not fail; the README's packaging notes say why each is accepted. Without
# lintian the check says so and CTest counts it as skipped.
find_program(LINTIAN lintian)
if(NOT LINTIAN)
    message("lintian is not installed; skipped (apt-get install lintian)")
    return()
endif()
file(GLOB debs ${PACKAGES}/*.deb)
if(NOT debs)
    message(FATAL_ERROR "no packages in ${PACKAGES}")
endif()
execute_process(COMMAND ${LINTIAN} --fail-on error,warning --display-info ${debs}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lintian found errors or warnings: ${result}")
endif()
