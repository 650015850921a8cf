# `cpack -G DEB` in the build directory: one Debian package per program of
# the build (ZT_PROGRAMS, from ZtInstall.cmake), installed under /usr, its
# shared-library dependencies found by dpkg-shlibdeps (for ztd: the C and
# C++ run-time and ncurses).  scripts/check-deb-chroot.sh installs the
# package on a clean Debian and runs it there.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zt)
set(CPACK_PACKAGE_VERSION ${ZT_VERSION})
set(CPACK_PACKAGE_CONTACT "ZT maintainers <zt-maintainers@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${ZT_PROGRAMS})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The first line of each description is the package's summary.
set(CPACK_DEBIAN_ZTD_PACKAGE_NAME ztd)
set(CPACK_DEBIAN_ZTD_DESCRIPTION "read-only viewer for files of any size, in the terminal
ztd shows each file in a window of its own, as text or as a hexadecimal
dump, searches it plainly or by regular expression, and jumps to a line,
a column or a byte offset, in files of any size.")
set(CPACK_DEBIAN_ZTW_PACKAGE_NAME ztw)
set(CPACK_DEBIAN_ZTW_DESCRIPTION "read-only viewer for files of any size, on the desktop
ztw is the desktop program of ztd: the same views, menus, keys and data
files in a window of the desktop.")

include(CPack)
