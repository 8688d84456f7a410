# cpack -G DEB in the build folder makes tarnwick_VERSION_ARCH.deb from the install rules.
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR "Veldrane")
set(CPACK_PACKAGE_CONTACT "Veldrane <support@veldrane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tarnwick lists vCard and text files (or whole folders), applies one of six rules to every\n"
    "line and writes a cleaned copy of each file; the originals are never changed. It comes as a\n"
    "window (tarnwick) and as a command for scripts (tarnwick-cli).")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window cannot open without a platform plugin, which no library links to.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
include(CPack)
