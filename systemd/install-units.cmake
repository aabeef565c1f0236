# SPDX-License-Identifier: MIT
# make install's step for the systemd units: the service names the e7700ctl of the prefix it is
# installed under (cmake --install --prefix decides that only now), DESTDIR staging them.
# Called with UNITS_SOURCE_DIR and BINDIR (relative to the prefix) set.
set(unit_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/systemd/system")
set(BINDIR "${CMAKE_INSTALL_PREFIX}/${BINDIR}")
file(MAKE_DIRECTORY "${unit_dir}")
configure_file("${UNITS_SOURCE_DIR}/e7700-backup.service.in" "${unit_dir}/e7700-backup.service"
               @ONLY)
configure_file("${UNITS_SOURCE_DIR}/e7700-backup.timer" "${unit_dir}/e7700-backup.timer" COPYONLY)
foreach(unit e7700-backup.service e7700-backup.timer)
  message(STATUS "Installing: ${unit_dir}/${unit}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${unit_dir}/${unit}")
endforeach()
