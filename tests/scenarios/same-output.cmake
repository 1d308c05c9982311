# Plays a scenario several times, each run a process of its own, with the same
# options and fails unless every run prints the same output, byte for byte,
# and passes (with MAY_FAIL, exits as the first run did: a script that must
# fail fails the same way every time).
#   cmake -DRUNNER=veltara-headless -DSCRIPT=file [-DOPTIONS=a|b] [-DRUNS=n] [-DMAY_FAIL=ON]
#         -P same-output.cmake
set(args)
if(DEFINED OPTIONS)
  string(REPLACE "|" ";" args "${OPTIONS}")
endif()
if(NOT DEFINED RUNS)
  set(RUNS 2)
endif()
if(NOT RUNS MATCHES "^[0-9]+$" OR RUNS LESS 2)
  message(FATAL_ERROR "RUNS is a whole number from 2, not ${RUNS}")
endif()
get_filename_component(name "${SCRIPT}" NAME_WE)
foreach(run RANGE 1 ${RUNS})
  execute_process(COMMAND "${RUNNER}" --debug ${args} "${SCRIPT}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT MAY_FAIL AND NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} of ${SCRIPT} exited ${rc}\n${out}${err}")
  endif()
  if(run EQUAL 1)
    set(rc1 "${rc}")
    set(out1 "${out}")
    set(err1 "${err}")
  elseif(NOT rc STREQUAL rc1 OR NOT out STREQUAL out1 OR NOT err STREQUAL err1)
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/same-output.${name}.1.txt" "${out1}${err1}")
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/same-output.${name}.${run}.txt" "${out}${err}")
    message(FATAL_ERROR "runs 1 and ${run} of ${SCRIPT} printed different output (exits ${rc1} and ${rc}): "
                        "see same-output.${name}.1.txt and same-output.${name}.${run}.txt")
  endif()
endforeach()
