# Plays a scenario twice with the same options and fails unless both runs
# print the same output, byte for byte, and both pass.
#   cmake -DRUNNER=veltara-headless -DSCRIPT=file [-DOPTIONS=a|b] -P same-output.cmake
set(args)
if(DEFINED OPTIONS)
  string(REPLACE "|" ";" args "${OPTIONS}")
endif()
foreach(run 1 2)
  execute_process(COMMAND "${RUNNER}" --debug ${args} "${SCRIPT}"
                  RESULT_VARIABLE rc${run} OUTPUT_VARIABLE out${run} ERROR_VARIABLE err${run})
  if(NOT rc${run} EQUAL 0)
    message(FATAL_ERROR "run ${run} of ${SCRIPT} exited ${rc${run}}\n${out${run}}${err${run}}")
  endif()
endforeach()
if(NOT out1 STREQUAL out2 OR NOT err1 STREQUAL err2)
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/same-output.1.txt" "${out1}${err1}")
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/same-output.2.txt" "${out2}${err2}")
  message(FATAL_ERROR "two runs of ${SCRIPT} printed different output: see same-output.1.txt and same-output.2.txt")
endif()
