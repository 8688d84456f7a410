cmake_minimum_required(VERSION 3.16)

# The window's folders include only downwards: support/ is used by all, settings/ and preview/ by
# the list and the form, filelist/ by the form; mainwindow/ by none of them.
# Usage: cmake -DSOURCE_DIR=... -P CheckAppIncludes.cmake

set(allowed_support support)
set(allowed_settings settings support)
set(allowed_preview preview support)
set(allowed_filelist filelist settings support)

set(failures "")
foreach(folder support settings preview filelist)
    file(GLOB_RECURSE sources ${SOURCE_DIR}/src/app/${folder}/*.h ${SOURCE_DIR}/src/app/${folder}/*.cpp)
    foreach(source ${sources})
        file(STRINGS ${source} includes REGEX "^#include \"app/")
        foreach(line ${includes})
            string(REGEX REPLACE "^#include \"app/([^/]+)/.*" "\\1" included "${line}")
            if(NOT included IN_LIST allowed_${folder})
                file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
                string(APPEND failures "${shown} includes app/${included}/, above app/${folder}/\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
