# cmake -DCPACK=... -DBUILD_DIR=... -DOUTPUT=... -P BuildPackages.cmake
# Makes the Debian packages afresh in OUTPUT, as `cpack -G DEB` does in the build folder, for the
# checks that read them; packages of an earlier version left there would confuse those.
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUTPUT}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack -G DEB failed: ${result}")
endif()
