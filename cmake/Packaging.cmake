# `make package`: a Debian package of everything `make install` puts under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VEK_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${VEK_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR VEK)
set(CPACK_PACKAGE_CONTACT "VEK Editors <editors@vek.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editors for the preset files of VEK cinema cameras")
set(CPACK_PACKAGE_DESCRIPTION
    "VEK Tarvik ${TARVIK_VERSION} maps the keys of the camera's modules to camera
actions; VEK Ovelin ${OVELIN_VERSION} edits the frame guides drawn over the
picture. Both open, change and save the presets the camera imports from its
media card. The command-line tool vekpreset builds, dumps, encrypts, decrypts,
checks and compares presets.")
# Installed under DESTDIR with the real prefix, so the launchers name /usr/bin.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://vek.example/editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The toolkit loads its platform plug-ins (a display, or none for the exports) at
# run time, out of sight of the shared-library scan.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
