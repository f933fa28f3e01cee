# What `cmake --install` lays out, the way a desktop program is installed:
#   bin/melvora                               the program
#   lib/melvora/melvora-sound                 its sound machinery, a process it starts
#   lib/melvora/melvora-report                the teacher's report and spreadsheet, run in its stead
#   share/melvora/                            its sound and pictures
#   share/applications/, share/metainfo/      the launcher and the software-centre entry
#   share/icons/hicolor/*/apps/melvora.*      the icon (32 to 256 pixels), a scalable one included
#   share/man/man1/melvora.1.gz               the manual page, in Italian as the program
#   share/doc/melvora/                        copyright and changelog
# and what `cpack -G DEB` packages from it.

set(MELVORA_APP_ID org.melvora.Melvora)

install(TARGETS melvora RUNTIME DESTINATION bin)
install(TARGETS melvora_sound melvora_report RUNTIME DESTINATION ${MELVORA_MODULE_DIR})
foreach(a IN LISTS MELVORA_ASSETS)
  install(FILES assets/${a} DESTINATION ${MELVORA_DATA_DIR})
endforeach()

install(FILES packaging/${MELVORA_APP_ID}.desktop DESTINATION share/applications)
# The teacher's window, beside the pupils' launcher in the same menu.
install(FILES packaging/${MELVORA_APP_ID}.Insegnante.desktop DESTINATION share/applications)
install(FILES packaging/${MELVORA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES assets/melvora.png DESTINATION share/icons/hicolor/32x32/apps)
install(FILES assets/melvora-64.png DESTINATION share/icons/hicolor/64x64/apps RENAME melvora.png)
install(FILES assets/melvora-128.png DESTINATION share/icons/hicolor/128x128/apps RENAME melvora.png)
install(FILES assets/melvora-256.png DESTINATION share/icons/hicolor/256x256/apps RENAME melvora.png)
install(FILES assets/melvora.svg DESTINATION share/icons/hicolor/scalable/apps)

# The manual page and the changelog, compressed as Debian wants them: at the
# highest level, with no name or time stamp inside.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(MELVORA_COMPRESSED_DOCS "")
# The manual page is its fixed words with the table of choices in their place.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/melvora.1
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND melvora_manual ${CMAKE_SOURCE_DIR}/packaging/melvora.1.in ${CMAKE_BINARY_DIR}/packaging/melvora.1
  DEPENDS melvora_manual ${CMAKE_SOURCE_DIR}/packaging/melvora.1.in
  VERBATIM)
set(MELVORA_DOC_melvora.1 ${CMAKE_BINARY_DIR}/packaging/melvora.1)
set(MELVORA_DOC_changelog ${CMAKE_SOURCE_DIR}/packaging/changelog)
foreach(doc melvora.1 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND sh -c "'${GZIP_EXECUTABLE}' -9nc '${MELVORA_DOC_${doc}}' > '${CMAKE_BINARY_DIR}/packaging/${doc}.gz'"
    DEPENDS ${MELVORA_DOC_${doc}}
    VERBATIM)
  list(APPEND MELVORA_COMPRESSED_DOCS ${CMAKE_BINARY_DIR}/packaging/${doc}.gz)
endforeach()
add_custom_target(melvora_docs ALL DEPENDS ${MELVORA_COMPRESSED_DOCS})
install(FILES ${CMAKE_BINARY_DIR}/packaging/melvora.1.gz DESTINATION share/man/man1)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz packaging/copyright DESTINATION share/doc/melvora)
install(FILES packaging/melvora.lintian-overrides DESTINATION share/lintian/overrides RENAME melvora)

set(MELVORA_PACKAGE_MAINTAINER "MELVORA <melvora@example.org>"
  CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME melvora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Esercizi sulle frazioni di una quantità continua")
# Lines of at most 80 characters, as a package's description wants.
set(CPACK_PACKAGE_DESCRIPTION
  "Esercizi sulle frazioni per la scuola primaria: un quadrato diviso in parti
uguali, alcune colorate. Nel primo esercizio l'alunno scrive la frazione delle
parti colorate, nel secondo costruisce la rappresentazione grafica di una
frazione data. Ogni tasto si usa con il mouse, con la tastiera e a scansione;
l'insegnante può accendere la scansione automatica per un solo sensore, la
voce che legge i tasti e gli esiti, e ingrandire le finestre.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MELVORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from what the program and its module link, found by
# dpkg-shlibdeps as cpack packages (packaging/debdepends.cmake.in); the X
# platform plugin ships with libqt6gui6 and the sound back ends with
# libqt6multimedia6. The windows are laid out for Arial's metrics (Liberation,
# which also draws Cyrillic); the pupils' Arabic and Chinese are drawn by the
# fonts the windows fall back to for them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-noto-core, fonts-wqy-microhei")
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/packaging/debdepends.cmake
  INPUT ${CMAKE_SOURCE_DIR}/packaging/debdepends.cmake.in)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/debdepends.cmake)
# A sound server to play through; the voice's library and its Italian voice,
# which --voce loads at run time; Qt's own words in Italian, for the teacher's
# window's folder chooser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse, libespeak-ng1, espeak-ng-data, qt6-translations-l10n")
include(CPack)
