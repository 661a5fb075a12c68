# Installation in the standard directories, and the Debian package built from it by CPack.

include(GNUInstallDirs)

install(TARGETS zarn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(${CMAKE_CURRENT_LIST_DIR}/zarn.desktop.in ${CMAKE_BINARY_DIR}/${ZARN_DESKTOP_ID}.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${ZARN_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The session bus starts Zarn for a "Show in folder" when no file manager runs. The program's
# path is known only when installing (the prefix may be given then), so the file is written then.
install(CODE "
  set(services \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/dbus-1/services\")
  file(MAKE_DIRECTORY \"\${services}\")
  file(WRITE \"\${services}/${ZARN_DESKTOP_ID}.FileManager1.service\"
       \"[D-BUS Service]\\nName=org.freedesktop.FileManager1\\nExec=\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zarn\\n\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${services}/${ZARN_DESKTOP_ID}.FileManager1.service\")
")

# AppStream metadata, so that software centres list Zarn as a file manager that opens folders.
configure_file(${CMAKE_CURRENT_LIST_DIR}/zarn.metainfo.xml.in ${CMAKE_BINARY_DIR}/${ZARN_DESKTOP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${ZARN_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man page and the changelog go compressed, without a time stamp, as Debian has them.
configure_file(${CMAKE_CURRENT_LIST_DIR}/zarn.1.in ${CMAKE_BINARY_DIR}/zarn.1 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
set(compressed_docs)
foreach(doc zarn.1 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${doc}.gz
    COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/${doc}
    DEPENDS ${CMAKE_BINARY_DIR}/${doc}
    COMMENT "Compressing ${doc}")
  list(APPEND compressed_docs ${CMAKE_BINARY_DIR}/${doc}.gz)
endforeach()
add_custom_target(zarn_compressed_docs ALL DEPENDS ${compressed_docs})
install(FILES ${CMAKE_BINARY_DIR}/zarn.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(FILES ${CMAKE_CURRENT_LIST_DIR}/zarn.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${ZARN_DESKTOP_ID}.svg)

# The bitmap icons are the program's own drawing, rendered at build time without a display.
add_executable(zarn_render_icon ${CMAKE_SOURCE_DIR}/tools/render_icon.cpp)
target_link_libraries(zarn_render_icon PRIVATE zarn_ui)
set(icon_pngs)
foreach(size 32 48)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${ZARN_DESKTOP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:zarn_render_icon> ${size} ${png}
    DEPENDS zarn_render_icon
    COMMENT "Rendering the ${size}x${size} program icon")
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  list(APPEND icon_pngs ${png})
endforeach()
add_custom_target(zarn_icons ALL DEPENDS ${icon_pngs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zarn developers")
set(CPACK_PACKAGE_CONTACT "Zarn developers <zarn@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classic two-pane file manager with coloured file lists and drive buttons")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Zarn shows a directory tree beside coloured rows of files, with drive\n"
       "buttons A to J for the folders and mounted media of the machine. Files\n"
       "are copied, moved, deleted, renamed, opened and searched for from popup\n"
       "menus and by dragging.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zarn developers <zarn@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The pinned classic font, and xdg-open for the default document associations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, xdg-utils")
# Native windows under Wayland where the platform plugin is there; XWayland otherwise.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
