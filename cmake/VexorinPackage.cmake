# The Debian package made by `cpack -G DEB` in the build folder: everything
# `cmake --install` installs, under /usr, with the runtime packages it needs
# found by dpkg-shlibdeps from the installed executables.
set(CPACK_PACKAGE_NAME vexorin)
set(CPACK_PACKAGE_VENDOR "Vexorin developers")
set(CPACK_PACKAGE_CONTACT "Vexorin developers <developers@vexorin.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bearing catalogue for vehicle parts")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop program with which a parts clerk or a mechanic finds the bearing\n"
    "that fits a vehicle part: by parts number, or by car maker, model and\n"
    "application, and then reads the car's specification pages. It reads\n"
    "read-only catalogue databases, both original Jet (.MDB) files and its own\n"
    "SQLite files, and writes nothing. A sample catalogue is included.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY vexorin)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories in the package get the usual 0755 whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The forms runtime's wait takes events out of Qt's event queue, whose layout is that of the Qt it was built with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-base-abi (= ${Qt6Core_VERSION})")
# Fonts the forms are laid out with (without them Qt falls back to whatever the
# system has), and the launcher that opens the catalogue in the desktop's PDF viewer.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-dejavu-core, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pdf-viewer")

include(CPack)
