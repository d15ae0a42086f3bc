# What `cmake --install` puts under the prefix, and the Debian package that `cpack` makes of it.
include(GNUInstallDirs)

# The bundle stays one folder: the program finds its resources beside its executable.
set(QUILLET_INSTALL_BUNDLE "${CMAKE_INSTALL_LIBDIR}/quillet-ai/Quillet AI.app")
# The two binaries through install(TARGETS), so that --strip and the package strip them.
install(TARGETS quillet RUNTIME DESTINATION "${QUILLET_INSTALL_BUNDLE}/Contents/MacOS")
install(TARGETS unicode LIBRARY DESTINATION "${QUILLET_INSTALL_BUNDLE}/Contents/Resources/Carbon.framework")
install(DIRECTORY "${QUILLET_BUNDLE}/" DESTINATION "${QUILLET_INSTALL_BUNDLE}" USE_SOURCE_PERMISSIONS
  PATTERN "MacOS" EXCLUDE
  PATTERN "Carbon.framework" EXCLUDE)

# The launcher on PATH is a relative link to the executable: the program resolves its own path
# through /proc/self/exe, so it finds the bundle whichever way it was started.
get_target_property(quillet_executable quillet OUTPUT_NAME)
file(RELATIVE_PATH quillet_launcher_target "/${CMAKE_INSTALL_BINDIR}"
     "/${QUILLET_INSTALL_BUNDLE}/Contents/MacOS/${quillet_executable}")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/launcher")
file(CREATE_LINK "${quillet_launcher_target}" "${CMAKE_BINARY_DIR}/launcher/quillet-ai" SYMBOLIC)
install(PROGRAMS "${CMAKE_BINARY_DIR}/launcher/quillet-ai" DESTINATION "${CMAKE_INSTALL_BINDIR}")

# The menu entry and its icon, both named by the bundle's identifier.
configure_file(resources/quillet-ai.desktop.in "${CMAKE_BINARY_DIR}/${QUILLET_BUNDLE_IDENTIFIER}.desktop" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/${QUILLET_BUNDLE_IDENTIFIER}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size 16 32 48 64 128 256)
  set(picture "resources/icons/QuilletAI-${size}.png")
  if(size EQUAL 256)
    set(picture resources/QuilletAI.png)
  endif()
  install(FILES "${picture}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME "${QUILLET_BUNDLE_IDENTIFIER}.png")
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillet-ai)
set(CPACK_PACKAGE_VENDOR Larkmoor)
set(CPACK_PACKAGE_CONTACT "Larkmoor <quillet-ai@larkmoor.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "script palette that follows a drawing host application")
set(CPACK_PACKAGE_DESCRIPTION "A small palette that floats above every window while the host is in front,
lists the scripts in the host's Scripts folder and has the host run one on a double-click.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no linker sees: the TIFF plugin for the tab pictures, gdbus for the script item that asks
# the host, a Japanese font, the file types and the icon theme the program asks for.
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS
  qt6-image-formats-plugins libglib2.0-bin "fonts-ipafont-gothic | fonts-noto-cjk" shared-mime-info adwaita-icon-theme)
include(CPack)
