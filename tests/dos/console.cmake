# STATS.COM at DOSBox's console: typed into DOSBox's window on a virtual X
# display and read back from the text screen.  Included by the DOS tree's
# tests; each case skips itself (77) when dosbox, Xvfb or xdotool is
# missing.  Every case runs a display and a DOSBox of its own, so they may
# run side by side.
foreach(case refusal empty-enter ctrl-z ctrl-z-after-refusal ctrl-z-after-answers ctrl-c report keys wrap)
  add_test(NAME dos.console.${case}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/console_test.sh ${case} $<TARGET_FILE:stats> $<TARGET_FILE:run>)
  set_tests_properties(dos.console.${case} PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
endforeach()
