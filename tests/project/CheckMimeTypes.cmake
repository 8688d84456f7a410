# cmake -DDESKTOP=... -DMETAINFO=... -P CheckMimeTypes.cmake
# The desktop entry and the AppStream file offer Tarnwick for the same file types, and neither for
# every plain-text file: on a desktop without a chosen default that would make Tarnwick the program
# that opens any .txt.
cmake_minimum_required(VERSION 3.25)
file(READ ${DESKTOP} desktop)
string(REGEX MATCH "\nMimeType=([^\n]*)" mimeLine "${desktop}")
set(desktopTypes ${CMAKE_MATCH_1})
list(FILTER desktopTypes EXCLUDE REGEX "^$")
list(SORT desktopTypes)

file(READ ${METAINFO} metainfo)
string(REGEX MATCHALL "<mediatype>[^<]*</mediatype>" mediatypes "${metainfo}")
list(TRANSFORM mediatypes REPLACE "</?mediatype>" "")
list(SORT mediatypes)

if(NOT desktopTypes)
    message(SEND_ERROR "${DESKTOP} names no MimeType")
endif()
if(NOT desktopTypes STREQUAL mediatypes)
    message(SEND_ERROR "desktop entry: ${desktopTypes}; AppStream: ${mediatypes}")
endif()
if("text/plain" IN_LIST desktopTypes OR "text/plain" IN_LIST mediatypes)
    message(SEND_ERROR "Tarnwick claims text/plain")
endif()
