# cpack -G DEB in the build folder makes two packages from the install rules: tarnwick-cli (the
# command, its manual page and completions; no Qt, so it suits servers) from component cli, and
# tarnwick (the window with its desktop files) from component window.
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR "Veldrane")
set(CPACK_PACKAGE_CONTACT "Veldrane <support@veldrane.example>")
# Each package's description starts with its own synopsis; an empty shared summary keeps CPack from
# putting the same one above both.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli window)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE tarnwick)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Description lines stay within 80 columns once dpkg indents them by one.
set(CPACK_DEBIAN_CLI_PACKAGE_NAME tarnwick-cli)
string(CONCAT CPACK_DEBIAN_CLI_DESCRIPTION
    "remove lines or text from many vCard and text files (command line)\n"
    "tarnwick-cli applies one of nine rules to every line of many vCard and\n"
    "plain-text files, or of whole folders, and writes a cleaned copy of each\n"
    "file; the originals are never changed. Six rules work on lines: remove the\n"
    "lines that contain a text or keep only those, remove the text itself or keep\n"
    "only the text, remove line number n, remove blank lines. Three work on\n"
    "vCards: remove properties by name, remove the contacts that contain a text,\n"
    "or those that do not.\n"
    "\n"
    "Letter case is ignored unless --match-case is given, and the text can be a\n"
    "Perl-style regular expression (PCRE2). vCard files are read property by\n"
    "property, so a folded property such as a photo goes or stays whole. UTF-16\n"
    "files are read and written back in UTF-16.\n"
    "\n"
    "This package holds the command for scripts and pipes, without Qt; the\n"
    "window is in the package tarnwick.")
# Until 0.1.0 one package named tarnwick held /usr/bin/tarnwick-cli; taking the file over from it
# lets an upgrade go through.
set(CPACK_DEBIAN_CLI_PACKAGE_BREAKS "tarnwick (<< ${PROJECT_VERSION})")
set(CPACK_DEBIAN_CLI_PACKAGE_REPLACES "tarnwick (<< ${PROJECT_VERSION})")

set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME tarnwick)
string(CONCAT CPACK_DEBIAN_WINDOW_DESCRIPTION
    "remove lines or text from many vCard and text files (window)\n"
    "Tarnwick lists vCard and plain-text files, or whole folders, applies one of\n"
    "nine rules to every line and writes a cleaned copy of each file; the\n"
    "originals are never changed. Six rules work on lines: remove the lines that\n"
    "contain a text or keep only those, remove the text itself or keep only the\n"
    "text, remove line number n, remove blank lines. Three work on vCards: remove\n"
    "properties by name, remove the contacts that contain a text, or those that\n"
    "do not.\n"
    "\n"
    "Letter case is ignored unless Match case is ticked, and the text can be a\n"
    "Perl-style regular expression (PCRE2). vCard files are read property by\n"
    "property, so a folded property such as a photo goes or stays whole. UTF-16\n"
    "files are read and written back in UTF-16.\n"
    "\n"
    "This package holds the window (Qt 6); the same engine for scripts is in the\n"
    "package tarnwick-cli.")
# The window cannot open without a platform plugin, which no library links to.
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS qt6-qpa-plugins)
# The window needs nothing of the command's, but whoever had both from the single package of
# 0.1.0 keeps the command through an upgrade.
set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS "tarnwick-cli (= ${PROJECT_VERSION})")
include(CPack)
