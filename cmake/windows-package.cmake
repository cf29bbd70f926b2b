# What a Windows user is given: stats-<version>-win64.zip, from
#   cpack -G ZIP
# in the Windows build tree, holding stats.exe, LICENSE.txt and README.txt,
# the two texts with CR LF line ends as Notepad and type expect.
foreach(text LICENSE doc/README-windows.txt)
  file(READ ${text} content)
  string(CONFIGURE "${content}" content @ONLY)
  string(REPLACE "\n" "\r\n" content "${content}")
  get_filename_component(name ${text} NAME_WE)
  string(REPLACE "README-windows" "README" name ${name})
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/windows/${name}.txt "${content}")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE doc/README-windows.txt)

install(TARGETS stats RUNTIME DESTINATION .)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/windows/LICENSE.txt ${CMAKE_CURRENT_BINARY_DIR}/windows/README.txt
  DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME stats)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
