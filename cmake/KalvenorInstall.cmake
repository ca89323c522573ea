# What `cmake --install` puts where: the program and its probe worker, its desktop entry, icons and AppStream data,
# and the licence, user guide and README in the documentation folder.
set(KALVENOR_RELEASE_DATE 2026-12-18)

install(TARGETS kalvenor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(KALVENOR_LIBAV)
    install(TARGETS ${KALVENOR_PROBE_WORKER_NAME} RUNTIME DESTINATION ${KALVENOR_INSTALL_PROBEDIR})
endif()
install(FILES ${KALVENOR_DESKTOP_ENTRY}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(resources/desktop/${KALVENOR_APP_ID}.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/${KALVENOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${KALVENOR_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES LICENSE README.md ${KALVENOR_GUIDE} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/screenshots DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
