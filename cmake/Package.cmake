# The Debian package: what `cmake --install` puts under /usr (and /etc/xdg/autostart), with
# dependencies found by dpkg-shlibdeps and the udev rules reloaded on install and removal.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vextrion-m412)
set(CPACK_PACKAGE_VENDOR "Vextrion")
set(CPACK_PACKAGE_CONTACT "Vextrion M412 developers <m412@vextrion.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Configuration utility for the Vextrion M412-TQX gaming keyboard")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Sets the keyboard's programmable keys, backlight effects and per-key colours, "
       "performance options, five profiles (switched when a chosen game's window appears), "
       "macros, light sync and firmware updates, from a skinned window that lives in the "
       "system tray.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.vextrion.com")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The package installs into /usr with files outside the prefix (the autostart entry in /etc):
# cpack installs through DESTDIR so the install rules see the real prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its display plugins at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "udev")
# The login entry is the user's to edit or turn off: an upgrade keeps their change.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/deb/postinst
                                       ${PROJECT_SOURCE_DIR}/packaging/deb/postrm
                                       ${PROJECT_SOURCE_DIR}/packaging/deb/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
