# What `cmake --install` lays out, the way a desktop program is installed:
#   bin/melvora                               the program
#   lib/melvora/melvora-sound                 its sound machinery, a process it starts
#   share/melvora/                            its sound and pictures
#   share/applications/, share/metainfo/      the launcher and the software-centre entry
#   share/icons/hicolor/*/apps/melvora.*      the icon (32 to 256 pixels), a scalable one included
# and what `cpack -G DEB` packages from it.

set(MELVORA_APP_ID org.melvora.Melvora)

install(TARGETS melvora RUNTIME DESTINATION bin)
install(TARGETS melvora_sound RUNTIME DESTINATION ${MELVORA_MODULE_DIR})
foreach(a IN LISTS MELVORA_ASSETS)
  install(FILES assets/${a} DESTINATION ${MELVORA_DATA_DIR})
endforeach()

install(FILES packaging/${MELVORA_APP_ID}.desktop DESTINATION share/applications)
install(FILES packaging/${MELVORA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES assets/melvora.png DESTINATION share/icons/hicolor/32x32/apps)
install(FILES assets/melvora-64.png DESTINATION share/icons/hicolor/64x64/apps RENAME melvora.png)
install(FILES assets/melvora-128.png DESTINATION share/icons/hicolor/128x128/apps RENAME melvora.png)
install(FILES assets/melvora-256.png DESTINATION share/icons/hicolor/256x256/apps RENAME melvora.png)
install(FILES assets/melvora.svg DESTINATION share/icons/hicolor/scalable/apps)

set(MELVORA_PACKAGE_MAINTAINER "MELVORA <melvora@example.org>"
  CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME melvora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Esercizi sulle frazioni di una quantità continua")
set(CPACK_PACKAGE_DESCRIPTION
  "Esercizi sulle frazioni per la scuola primaria: un quadrato diviso in parti uguali, alcune colorate. Ogni tasto si usa con il mouse, con la tastiera e a scansione manuale.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MELVORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from what the program and its module link; the X
# platform plugin ships with libqt6gui6 and the sound back ends with
# libqt6multimedia6. The windows are laid out for Arial's metrics.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
include(CPack)
