# What `cmake --install` puts on a desktop, and the Debian package cpack makes of it:
# the four programs, their manual pages, the menu entry, the file type of word lists, the
# mascot as the menu's icon, the AppStream metainfo, the ready word lists, and the copyright
# file and changelog Debian asks of every package.
include(GNUInstallDirs)

# The one place the version is written: the package carries it and `quillabee --version`
# prints it.
target_compile_definitions(quillabee PRIVATE QUILLABEE_VERSION="${PROJECT_VERSION}")
target_compile_definitions(quillabee-report PRIVATE QUILLABEE_VERSION="${PROJECT_VERSION}")
target_compile_definitions(quillabee-package PRIVATE QUILLABEE_VERSION="${PROJECT_VERSION}")

install(TARGETS quillabee quillabee-draw quillabee-report quillabee-package RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/quillabee.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Word lists (*.quillabee) as a file type of their own, which the menu entry opens. Debian's
# shared-mime-info updates its database for the file by itself; a plain `cmake --install`
# needs `update-mime-database PREFIX/share/mime` once.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/quillabee-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME quillabee.xml)

# Ready word lists, from the official lists schools start from, each naming its source and
# licence in its comments; plain files in one folder, for the teacher's page to embed too.
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/data/lists/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quillabee/lists
        FILES_MATCHING PATTERN "*.quillabee")

# The icons are drawn at build time from the game's own display list, so none is kept in
# the sources.
set(QUILLABEE_ICON_SIZES 64 128)
set(QUILLABEE_ICONS)
foreach(size IN LISTS QUILLABEE_ICON_SIZES)
    set(icon_dir ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps)
    add_custom_command(
        OUTPUT ${icon_dir}/quillabee.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
        COMMAND quillabee-draw --icon ${icon_dir}/quillabee.png --size ${size}
        DEPENDS quillabee-draw
        COMMENT "Drawing the ${size}x${size} icon")
    list(APPEND QUILLABEE_ICONS ${icon_dir}/quillabee.png)
    install(FILES ${icon_dir}/quillabee.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(quillabee_icons ALL DEPENDS ${QUILLABEE_ICONS})

set(QUILLABEE_PACKAGE_CONTACT "Quillabee maintainers <maintainers@quillabee.invalid>"
    CACHE STRING "The Maintainer of the Debian package")

# The manual pages and the changelog carry the version and the date of the build
# (SOURCE_DATE_EPOCH, when set, for a reproducible package), and are installed compressed
# as Debian does it: gzip -9, no name or time stamp inside.
string(TIMESTAMP QUILLABEE_MAN_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP QUILLABEE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
find_program(QUILLABEE_GZIP gzip REQUIRED)
set(QUILLABEE_DOC_FILES)
function(quillabee_gzipped template name destination)
    configure_file(${template} ${CMAKE_BINARY_DIR}/doc/${name} @ONLY)
    add_custom_command(
        OUTPUT ${CMAKE_BINARY_DIR}/doc/${name}.gz
        COMMAND ${QUILLABEE_GZIP} -9nf -k ${CMAKE_BINARY_DIR}/doc/${name}
        DEPENDS ${CMAKE_BINARY_DIR}/doc/${name}
        COMMENT "Compressing ${name}")
    set(QUILLABEE_DOC_FILES ${QUILLABEE_DOC_FILES} ${CMAKE_BINARY_DIR}/doc/${name}.gz PARENT_SCOPE)
    install(FILES ${CMAKE_BINARY_DIR}/doc/${name}.gz DESTINATION ${destination})
endfunction()
quillabee_gzipped(docs/man/quillabee.1.in quillabee.1 ${CMAKE_INSTALL_MANDIR}/man1)
quillabee_gzipped(docs/man/quillabee-draw.1.in quillabee-draw.1 ${CMAKE_INSTALL_MANDIR}/man1)
quillabee_gzipped(docs/man/quillabee-report.1.in quillabee-report.1 ${CMAKE_INSTALL_MANDIR}/man1)
quillabee_gzipped(docs/man/quillabee-package.1.in quillabee-package.1 ${CMAKE_INSTALL_MANDIR}/man1)
quillabee_gzipped(packaging/changelog.in changelog ${CMAKE_INSTALL_DATADIR}/doc/quillabee)
add_custom_target(quillabee_docs ALL DEPENDS ${QUILLABEE_DOC_FILES})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillabee)

# What software centres show of the program (AppStream metainfo), naming the menu entry; it
# carries the version and the date of the build, as the manual pages do.
set(QUILLABEE_METAINFO io.github.quillabee.Quillabee.metainfo.xml)
configure_file(packaging/${QUILLABEE_METAINFO}.in ${CMAKE_BINARY_DIR}/${QUILLABEE_METAINFO} @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${QUILLABEE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillabee)
set(CPACK_PACKAGE_CONTACT ${QUILLABEE_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spelling drill for one pupil at a time")
# Without a description of its own the package would carry CMake's generic one.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A teacher or parent types in the pupil's name and ten spelling words; the\n"
    "pupil is then tested on them, from memory or with each word shown for two\n"
    "seconds first. A picture of the mascot, a banner and a short tune judge every\n"
    "answer, and a review lists every word beside what was typed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The game installs into /usr/bin and its menu entry's main category is Education, so the
# package's section is education too (games would mean /usr/games).
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# dpkg-shlibdeps (dpkg-dev) works the Depends line out from the libraries the programs link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

# Builds the package into a directory of its own in the build tree, unpacks it and checks
# what it holds.
add_test(NAME Packaging.DebianPackageInstallsAndRuns
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/packaging/check_package.sh ${CMAKE_BINARY_DIR}
                 ${PROJECT_VERSION})
set_tests_properties(Packaging.DebianPackageInstallsAndRuns PROPERTIES TIMEOUT 180)

# `cmake --install` into a scratch prefix: the ready word lists there, each read and played by
# the installed game, and the AppStream metainfo validated.
add_test(NAME Packaging.WordListsAndMetainfoInstall
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/packaging/check_lists.sh ${CMAKE_CURRENT_SOURCE_DIR}
                 ${CMAKE_BINARY_DIR})
set_tests_properties(Packaging.WordListsAndMetainfoInstall PROPERTIES TIMEOUT 180)

# The options that the programs print with --help, against their manual pages and the
# README's command-line section.
add_test(NAME Docs.HelpOptionsAreInManualPagesAndReadme
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/packaging/check_documented_options.sh
                 ${CMAKE_CURRENT_SOURCE_DIR}/README.md
                 $<TARGET_FILE:quillabee> ${CMAKE_CURRENT_SOURCE_DIR}/docs/man/quillabee.1.in
                 $<TARGET_FILE:quillabee-draw> ${CMAKE_CURRENT_SOURCE_DIR}/docs/man/quillabee-draw.1.in
                 $<TARGET_FILE:quillabee-report> ${CMAKE_CURRENT_SOURCE_DIR}/docs/man/quillabee-report.1.in
                 $<TARGET_FILE:quillabee-package> ${CMAKE_CURRENT_SOURCE_DIR}/docs/man/quillabee-package.1.in)
