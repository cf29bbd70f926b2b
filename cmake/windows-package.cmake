# What a Windows user is given: stats.exe and its licence.
install(TARGETS stats RUNTIME DESTINATION .)
install(FILES LICENSE DESTINATION .)
