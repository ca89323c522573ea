# `cpack -G DEB` in a build configured for packaging (tools/package.sh) writes
# kalvenor_VERSION_ARCH.deb, with the library dependencies read from the program itself.
set(KALVENOR_PACKAGE_CONTACT "Kalvenor maintainers <maintainers@kalvenor.example>"
    CACHE STRING "Who answers for the package")

set(CPACK_PACKAGE_NAME kalvenor)
set(CPACK_PACKAGE_VENDOR Orbanel)
set(CPACK_PACKAGE_CONTACT ${KALVENOR_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch media converter using ffmpeg")
set(CPACK_PACKAGE_DESCRIPTION
    "Kalvenor converts many media files at once: add files or folders to its job table, pick an output format and optional frame size, frame rate and bitrates, and convert them all with ffmpeg, with a progress bar per job and the encoder's own words for every failure.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS ffmpeg)
# Qt's own texts (file dialogs, context menus) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
