# Zelvo: installing the program (cmake --install) and its Debian package
# (cpack -G DEB). The program finds its data in <prefix>/share/zelvo beside
# <prefix>/bin when its working directory holds none.
include(GNUInstallDirs)

install(TARGETS zelvo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The command-line tools a user runs; the parameter-file builder and the
# checks made by hand stay in the build folder.
foreach(tool zelvo-project zelvo-export site-index)
    if(TARGET ${tool})
        install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

set(ZELVO_DATA_DEST ${CMAKE_INSTALL_DATADIR}/zelvo)
install(FILES data/ZelvoPar.drc data/WelcomeUK.jpg data/WelcomeDK.jpg data/RavEzInfUK.rtf
              data/RavEzInfDK.rtf data/RavEzDesUK.rtf data/RavEzDesDK.rtf
        DESTINATION ${ZELVO_DATA_DEST})
install(DIRECTORY data/help DESTINATION ${ZELVO_DATA_DEST})
# Where desktops look for the menu entry and its icon.
install(FILES packaging/zelvo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/pictures/zelvo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME zelvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zelvo growth model group")
set(CPACK_PACKAGE_CONTACT "Zelvo growth model group <zelvo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Growth and yield tables for even-aged stands from dynamic growth models")
set(CPACK_PACKAGE_DESCRIPTION
    "Zelvo prepares growth and yield tables for even-aged stands of beech, oak, ash, Norway spruce, Sitka spruce, Douglas fir and silver fir in Danish or English.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries the programs link come from dpkg-shlibdeps; the plugins Qt
# loads at run time (the display and the SVG pictures) are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
include(CPack)
