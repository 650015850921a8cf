# What `cmake --install BUILD --prefix P` puts under P: each program with
# its manual page, and the desktop program with its desktop entry and its
# icons.  Each program is a component of its own, so that cpack makes one
# package per program (ZtPackage.cmake).  Included once every program's
# target is defined; ZT_PROGRAMS lists the programs this build makes.
include(GNUInstallDirs)

# The packages' version: the one the programs' version lines give
# (shell/build_table.cpp) and the manual pages' footers; the install check
# holds all three to it.
set(ZT_VERSION 1.1r0)

set(ZT_PROGRAMS "")
foreach(program ztd ztw)
  if(NOT TARGET ${program})
    continue()
  endif()
  list(APPEND ZT_PROGRAMS ${program})
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${program})
  install(FILES ${PROJECT_SOURCE_DIR}/man/${program}.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${program})
endforeach()

if(TARGET ztw)
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/ztw.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT ztw)
  # desktop/icons/SIZE/ztw.png or .svg, SIZE named as the hicolor theme
  # names its folders (48x48, 256x256, scalable): each one that is there.
  file(GLOB ZT_ICONS CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/desktop/icons
       ${PROJECT_SOURCE_DIR}/desktop/icons/*/ztw.*)
  foreach(icon ${ZT_ICONS})
    get_filename_component(size ${icon} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/desktop/icons/${icon}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps COMPONENT ztw)
  endforeach()
endif()

if(ZT_BUILD_TESTS)
  add_test(NAME install_check
           COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DBUILD=${CMAKE_BINARY_DIR}
                   -DPREFIX=${CMAKE_BINARY_DIR}/install-check "-DPROGRAMS=${ZT_PROGRAMS}"
                   "-DICONS=${ZT_ICONS}" -DVERSION=${ZT_VERSION}
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckInstall.cmake)
endif()
