# The Debian package: `cpack -G DEB` in the build directory (or the
# `package` target) writes kubik_<version>_<arch>.deb. Its Depends line is
# computed from the binary by dpkg-shlibdeps (package dpkg-dev).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kubik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kubik developers")
set(CPACK_PACKAGE_CONTACT "Kubik developers <kubik@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://kubik.example.org)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wireframe cube in perspective, turned with scroll bars")
set(CPACK_PACKAGE_DESCRIPTION
  "Kubik draws a wireframe cube in perspective. Five scroll bars turn it \
about the X, Y and Z axes in whole degrees, move the eye nearer or farther \
and make the cube larger or smaller. The window's texts are Russian.")
# No debug info in the package, whatever the build type.
set(CPACK_STRIP_FILES ON)
# Independent of the umask of whoever builds the package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its Wayland platform as a plugin, which dpkg-shlibdeps cannot see;
# without it a Wayland session runs the program through XWayland, if at all.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
# <name>_<version>_<arch>.deb, the arch from dpkg; no revision is set.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# `package_source` would otherwise pack the in-tree build directories too.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "^${PROJECT_SOURCE_DIR}/(build|\\.git|\\.cache)/")

include(CPack)
