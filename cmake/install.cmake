# Install rules: `cmake --build` then `cmake --install` (DESTDIR honoured) is the whole install.
# The contact sheets, the sound report and the unpacked data/ folder stay in the build folder.
# The documentation folder is named after the program, in lower case, as Debian wants it.
if(NOT DEFINED CMAKE_INSTALL_DOCDIR)
  set(CMAKE_INSTALL_DOCDIR "share/doc/senvaro" CACHE PATH "Documentation (README, licences)")
endif()
include(GNUInstallDirs)

# The application id names the desktop entry, the metainfo and the icons.
set(SENVARO_APP_ID "org.senvaro.Senvaro")
# The date of the release PROJECT_VERSION names, for the metainfo and the man page.
set(SENVARO_RELEASE_DATE "2026-12-21")
# Absolute folders, for the texts that name them.
set(SENVARO_FULL_BINDIR "${CMAKE_INSTALL_PREFIX}/${SENVARO_INSTALL_BINDIR}")
set(SENVARO_FULL_DATADIR "${CMAKE_INSTALL_PREFIX}/${SENVARO_INSTALL_DATADIR}")
file(RELATIVE_PATH SENVARO_DATADIR_FROM_BINDIR "${SENVARO_FULL_BINDIR}" "${SENVARO_FULL_DATADIR}")

set(SENVARO_DIST_OUT ${CMAKE_BINARY_DIR}/dist)
configure_file(${CMAKE_SOURCE_DIR}/dist/senvaro.desktop.in ${SENVARO_DIST_OUT}/${SENVARO_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/senvaro.metainfo.xml.in ${SENVARO_DIST_OUT}/${SENVARO_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/senvaro.6.in ${SENVARO_DIST_OUT}/senvaro.6 @ONLY)

install(TARGETS senvaro RUNTIME DESTINATION ${SENVARO_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/Senvaro.physfs ${CMAKE_BINARY_DIR}/intro.wmv
        DESTINATION ${SENVARO_INSTALL_DATADIR})
install(FILES ${SENVARO_DIST_OUT}/${SENVARO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SENVARO_DIST_OUT}/${SENVARO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The sizes tools/datagen draws (splash.cpp, generateDesktopIcons).
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/icons/senvaro-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${SENVARO_APP_ID}.png)
endforeach()
install(FILES ${SENVARO_DIST_OUT}/senvaro.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/LICENSE.fonts
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's pictures, where its links look for them.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/screenshots DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
        FILES_MATCHING PATTERN "*.png")
