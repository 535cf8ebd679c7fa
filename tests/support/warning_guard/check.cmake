# Runs a Qt Quick Test program (PROGRAM) on tst_warning_guard.qml (in INPUT) and reads its report: the two
# tests that log an unexpected warning fail, the others pass.
execute_process(COMMAND ${PROGRAM} -platform offscreen -input ${INPUT}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
set(report "${output}${errors}")
message("${report}")
foreach(line IN ITEMS
        "PASS   : [^\n]*::WarningGuard::test_allowedNoise\\(\\)"
        "PASS   : [^\n]*::WarningGuard::test_expectedWarning\\(\\)"
        "FAIL!  : [^\n]*::WarningGuard::test_unexpectedWarning\\(\\) Received a warning that resulted in a failure:\nan unexpected warning"
        "FAIL!  : [^\n]*::WarningGuard::test_unexpectedWarningLater\\(\\) Received a warning that resulted in a failure:\na late unexpected warning"
        "Totals: 4 passed, 2 failed")
  if(NOT report MATCHES "${line}")
    message(FATAL_ERROR "the report lacks: ${line}")
  endif()
endforeach()
if(NOT result EQUAL 2)
  message(FATAL_ERROR "the program ended with ${result}, not with its two failures")
endif()
