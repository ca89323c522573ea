# `cpack -G DEB` in a build configured for packaging (tools/package.sh) writes
# kalvenor_VERSION_ARCH.deb, with the library dependencies read from the program itself.
set(KALVENOR_PACKAGE_CONTACT "Kalvenor maintainers <maintainers@kalvenor.example>"
    CACHE STRING "Who answers for the package")

set(CPACK_PACKAGE_NAME kalvenor)
set(CPACK_PACKAGE_VENDOR Orbanel)
set(CPACK_PACKAGE_CONTACT ${KALVENOR_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch media converter using ffmpeg")
# Debian wants the extended description in lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Kalvenor converts many media files at once: add files or folders to its\n"
    "job table, pick an output format and optional frame size, frame rate and\n"
    "bitrates, and convert them all with ffmpeg, with a progress bar per job\n"
    "and the encoder's own words for every failure. A command line converts\n"
    "without a window, with the same formats and rules.")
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


# The documents Debian asks of every package: a machine-readable copyright file, the changelog
# and a manual page, both compressed as Debian compresses them (best, without a time stamp).
find_program(KALVENOR_GZIP gzip REQUIRED)
set(KALVENOR_DEBIAN_DIR ${PROJECT_BINARY_DIR}/debian)
add_custom_command(OUTPUT ${KALVENOR_DEBIAN_DIR}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KALVENOR_DEBIAN_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/debian/changelog
            ${KALVENOR_DEBIAN_DIR}/changelog
    COMMAND ${KALVENOR_GZIP} -9nf ${KALVENOR_DEBIAN_DIR}/changelog
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/debian/changelog
    COMMENT "Compressing the changelog"
    VERBATIM)
# The manual page is the program's own --help, so the two never disagree; in English whatever
# the builder's language.
find_program(KALVENOR_HELP2MAN help2man REQUIRED)
add_custom_command(OUTPUT ${KALVENOR_DEBIAN_DIR}/kalvenor.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KALVENOR_DEBIAN_DIR}
    COMMAND ${CMAKE_COMMAND} -E env LANG=C.UTF-8 LC_ALL=C.UTF-8 KALVENOR_LANGUAGE=en
            ASAN_OPTIONS=detect_leaks=0
            ${KALVENOR_HELP2MAN} --no-info --section=1 --version-string=${PROJECT_VERSION}
            "--name=${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" --output=${KALVENOR_DEBIAN_DIR}/kalvenor.1
            $<TARGET_FILE:kalvenor>
    COMMAND ${KALVENOR_GZIP} -9nf ${KALVENOR_DEBIAN_DIR}/kalvenor.1
    DEPENDS kalvenor
    COMMENT "Writing the manual page"
    VERBATIM)
add_custom_target(kalvenor_package_documents ALL
    DEPENDS ${KALVENOR_DEBIAN_DIR}/changelog.gz ${KALVENOR_DEBIAN_DIR}/kalvenor.1.gz)
install(FILES resources/debian/copyright ${KALVENOR_DEBIAN_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${KALVENOR_DEBIAN_DIR}/kalvenor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

include(CPack)
