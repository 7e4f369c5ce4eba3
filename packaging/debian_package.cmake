# `make package`: a Debian package of the tree `make install` writes, with the prefix /usr.
# Its dependencies are found by dpkg-shlibdeps from the libraries the programs load. It has no
# maintainer scripts: the packages that own the caches refresh them through their own dpkg
# triggers on the folders the files land in (desktop-file-utils on share/applications,
# shared-mime-info on share/mime/packages, hicolor-icon-theme on share/icons/hicolor, man-db on
# share/man).

set(PW_PACKAGE_MAINTAINER "The Pix-Weaver developers <developers@pix-weaver.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

# The copyright file and the changelog, in the places and forms Debian's policy asks for.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog
        ${CMAKE_BINARY_DIR}/packaging/changelog
    COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/packaging/changelog
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
    VERBATIM)
add_custom_target(pw_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pix-weaver)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pix-weaver)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The package is written into the source folder, beside the Makefile that makes it.
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_SOURCE_DIR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PW_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sprite and animation editor with a DOS paint program's feel")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pix-Weaver draws 256-colour sprites and their animation frames on a 320x200
screen of palette indices, shown enlarged in a window and driven by the mouse.
Frames are up to 60x60 pixels; they can be copied, mixed, flipped, shifted
and played as an animation, and the palette edited with sliders.
.
The package holds the editor pwedit, its text-mode setup program pwsetup,
and pwtool, which exports animated GIFs and PNG sprite sheets, imports
pictures and converts palettes.")
include(CPack)
