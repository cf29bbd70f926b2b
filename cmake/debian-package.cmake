# The Linux build's documents, install layout and Debian package.
# The changelog's newest entry names the version the package is built as,
# so the two must agree.
file(STRINGS doc/changelog stats_changelog_top LIMIT_COUNT 1)
if(NOT stats_changelog_top MATCHES "^stats \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "doc/changelog begins '${stats_changelog_top}', not an entry for ${PROJECT_VERSION}")
endif()

# The manual page carries the version set above.  Debian wants it and the
# changelog gzipped, and -n keeps each archive the same from build to build.
configure_file(doc/stats.1.in stats.1 @ONLY)
configure_file(doc/changelog changelog COPYONLY)
foreach(document stats.1 changelog)
  add_custom_command(OUTPUT ${document}.gz
    COMMAND gzip -9nkf ${document}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${document}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    VERBATIM)
endforeach()
add_custom_target(documents ALL DEPENDS stats.1.gz changelog.gz)

include(GNUInstallDirs)
install(TARGETS stats RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/stats.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES doc/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(STATS_MAINTAINER "stats developers <stats@example.org>" CACHE STRING
  "Maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stats)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "descriptive statistics of numbers typed at a console")
set(CPACK_PACKAGE_DESCRIPTION [[
stats asks how many numbers follow (2 to 100), reads them at numbered
prompts and prints one fixed report: count, mean, median, mode, range,
sample and population variance, sample and population standard
deviation.]])
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${STATS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
