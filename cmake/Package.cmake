# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by CPack from the install rules: `./build.sh package` writes
# <build>/orvel_<version>_<arch>.deb. Included last from the top-level list, once every install
# rule is known.
# cpack (like `cmake --install`) installs what was built: `./build.sh package` builds the target
# orvel_installed first, so that making the package never builds the tests and benchmarks too.
# Without this, cpack's pre-install step would build every target of the tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(ORVEL_PACKAGE_MAINTAINER "The Orvel developers <orvel-editor@users.noreply.github.com>"
  CACHE STRING "Maintainer field of the Debian package: a name and an e-mail address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${ORVEL_COPYRIGHT_HOLDER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ORVEL_PROJECT_URL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small editor for short texts and source files")
# Lines of the long description stay under 80 columns, as Debian's tools show them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
Orvel is a small desktop editor for short texts and source files. Write,
switch bold, italic, underline and strikethrough for the selection, and save
the plain text under one of nine source-file types (Python, web page,
JavaScript, style sheet, C#, C, C++, Java, PHP). Source and text files open
into a new editor.

Orvel keeps no settings, stores nothing between runs and never goes online by
itself. The package also contains orvel-docx2txt, which prints the text of a
Word document (.docx) on the command line.]])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORVEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no linker dependency names them: the SVG image plugin for the icons, the
# platform plugins (xcb, wayland) for the window, uchardet (opened when a file's encoding must be
# guessed), and the language definitions and colour schemes that the highlighting reads (data only).
# The save reads the text document's piece table through Qt's private header: the build holds
# only for the Qt it was built against.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-qpa-plugins, libuchardet0, libgtksourceview-5-common, qt6-base-abi (= ${Qt6_VERSION})")
# Qt's own dialogs and buttons in the desktop's language; without them they stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
