# Plays one scenario that must fail and checks that it fails the way it says,
# so a script that breaks earlier, or for another reason, does not pass.
#
# The script's first line states it:
#     # must-fail: exit 2 at line 3: frame count
# (exit 1: an expectation failed; exit 2: the script is wrong); the failure
# line the runner prints must name that line and hold that text. Any later
# line "# never-printed: TEXT" names a text (a secret) that must appear
# nowhere in the output; a line "# options: --strict" gives the runner
# options (blank-separated) the script fails under.
#
#   cmake -DRUNNER=veltara-headless -DSCRIPT=file [-DOPTIONS=a|b]
#         [-DEXIT=n -DLINE=n|none -DTEXT=text] [-DEMPTY=ON] -P check.cmake
# With EXIT given the statement comes from the command line instead (a
# script that cannot hold one: an empty file, a folder); LINE none checks the
# exit code and that TEXT is printed. EMPTY writes SCRIPT as an empty file first.

if(EMPTY)
  file(WRITE "${SCRIPT}" "")
endif()
set(never)
if(NOT DEFINED EXIT)
  file(STRINGS "${SCRIPT}" header LIMIT_COUNT 1)
  string(REGEX MATCH "^# must-fail: exit ([12]) at line ([0-9]+): (.+)$" matched "${header}")
  if(NOT matched)
    message(FATAL_ERROR "${SCRIPT}: the first line must state what the script fails with:\n"
                        "    # must-fail: exit N at line L: TEXT\nit is: ${header}")
  endif()
  set(EXIT ${CMAKE_MATCH_1})
  set(LINE ${CMAKE_MATCH_2})
  set(TEXT "${CMAKE_MATCH_3}")
  file(STRINGS "${SCRIPT}" never_lines REGEX "^# never-printed: ")
  foreach(n IN LISTS never_lines)
    string(REGEX REPLACE "^# never-printed: " "" n "${n}")
    list(APPEND never "${n}")
  endforeach()
endif()

set(args)
if(DEFINED OPTIONS)
  string(REPLACE "|" ";" args "${OPTIONS}")
endif()
if(EXISTS "${SCRIPT}" AND NOT IS_DIRECTORY "${SCRIPT}")
  file(STRINGS "${SCRIPT}" option_lines REGEX "^# options: ")
  foreach(o IN LISTS option_lines)
    string(REGEX REPLACE "^# options: " "" o "${o}")
    separate_arguments(o UNIX_COMMAND "${o}")
    list(APPEND args ${o})
  endforeach()
endif()
# The full output, debug records too, so a text that must never be
# printed is looked for everywhere.
execute_process(COMMAND "${RUNNER}" --debug ${args} "${SCRIPT}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")

if(NOT rc STREQUAL "${EXIT}")
  message(FATAL_ERROR "${SCRIPT}: exit ${rc}, expected ${EXIT}\n${all}")
endif()

foreach(n IN LISTS never)
  string(FIND "${all}" "${n}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${SCRIPT}: the output holds \"${n}\", which must never be printed\n${all}")
  endif()
endforeach()

if(LINE STREQUAL "none")
  string(FIND "${all}" "${TEXT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${SCRIPT}: the output does not hold \"${TEXT}\"\n${all}")
  endif()
  return()
endif()

# The failure line: FILE:LINE:COLUMN: script error|FAILED: why
if(EXIT STREQUAL "2")
  set(kind "script error")
else()
  set(kind "FAILED")
endif()
string(REPLACE ";" "<semicolon>" lines "${out}")
string(REPLACE "\n" ";" lines "${lines}")
set(found OFF)
foreach(l IN LISTS lines)
  if(l MATCHES ":${LINE}:[0-9]+: ${kind}: ")
    string(REPLACE "<semicolon>" ";" l "${l}")
    string(FIND "${l}" "${TEXT}" at)
    if(NOT at EQUAL -1)
      set(found ON)
    endif()
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "${SCRIPT}: no \"${kind}\" at line ${LINE} holding \"${TEXT}\"\n${all}")
endif()
