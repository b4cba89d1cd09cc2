# cmake -DTEST_EXECUTABLE=EXE -DCTEST_FILE=FILE -DWORKING_DIR=DIR -DLONG_TESTS=FILE
#       -DGROUP_SIZE=N -DTEST_COST_MS=MS -DTIMEOUT=SECONDS -P GroupTests.cmake
# Lists the tests of a GoogleTest executable and writes FILE, which ctest
# reads: one ctest test per test suite, named after the suite, that runs the
# suite's tests in one process. A suite of more than GROUP_SIZE tests (the
# parameterised ones over every level) is split into parts of about equal
# size, "Suite (2/8)". Each group costs TEST_COST_MS per test plus the
# seconds LONG_TESTS (lines "name seconds") gives any of its tests, so ctest starts
# the longest groups first.
cmake_minimum_required(VERSION 3.25)
foreach(var TEST_EXECUTABLE CTEST_FILE WORKING_DIR GROUP_SIZE TEST_COST_MS TIMEOUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "GroupTests.cmake needs -D${var}")
  endif()
endforeach()

execute_process(COMMAND ${TEST_EXECUTABLE} --gtest_list_tests
  WORKING_DIRECTORY ${WORKING_DIR}
  RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors
  TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "listing the tests of ${TEST_EXECUTABLE} failed (${status}):\n${errors}\n${listing}")
endif()

# The seconds of the tests named in LONG_TESTS.
set(long_names "")
if(LONG_TESTS AND EXISTS ${LONG_TESTS})
  file(STRINGS ${LONG_TESTS} long_lines)
  foreach(line ${long_lines})
    if(line MATCHES "^([^ ]+) ([0-9]+)$")
      list(APPEND long_names "${CMAKE_MATCH_1}")
      set("long_cost_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
    endif()
  endforeach()
endif()

# The listing: "Suite." on a line, then "  Test" lines; a parameterised
# test or suite carries a comment after "#".
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line ${lines})
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" name)
  if(name STREQUAL "" OR line MATCHES "^Running main")
    continue()
  endif()
  if(NOT line MATCHES "^ ")
    string(REGEX REPLACE "\\.$" "" suite "${name}")
    list(APPEND suites "${suite}")
    set("tests_${suite}" "")
  elseif(NOT suite STREQUAL "" AND NOT name MATCHES "^DISABLED_" AND NOT suite MATCHES "^DISABLED_")
    list(APPEND "tests_${suite}" "${suite}.${name}")
  endif()
endforeach()

# Writes one group: its filter names the whole suite or each of its tests.
set(script "")
function(add_group group filter tests)
  list(LENGTH tests count)
  math(EXPR cost_ms "${count} * ${TEST_COST_MS}")
  foreach(test ${tests})
    if(test IN_LIST long_names)
      math(EXPR cost_ms "${cost_ms} + ${long_cost_${test}} * 1000")
    endif()
  endforeach()
  math(EXPR whole "${cost_ms} / 1000")
  math(EXPR part "${cost_ms} % 1000 + 1000")
  string(SUBSTRING "${part}" 1 3 part)
  string(APPEND script
    "add_test([==[${group}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${group}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==] "
    "TIMEOUT ${TIMEOUT} COST ${whole}.${part})\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

foreach(suite ${suites})
  set(tests ${tests_${suite}})
  list(LENGTH tests count)
  if(count EQUAL 0)
    continue()
  endif()
  if(count LESS_EQUAL GROUP_SIZE)
    add_group("${suite}" "${suite}.*" "${tests}")
    continue()
  endif()
  math(EXPR parts "(${count} + ${GROUP_SIZE} - 1) / ${GROUP_SIZE}")
  math(EXPR last_part "${parts} - 1")
  foreach(p RANGE ${last_part})
    math(EXPR first "${p} * ${count} / ${parts}")
    math(EXPR end "(${p} + 1) * ${count} / ${parts}")
    math(EXPR length "${end} - ${first}")
    list(SUBLIST tests ${first} ${length} part_tests)
    string(JOIN ":" filter ${part_tests})
    math(EXPR shown "${p} + 1")
    add_group("${suite} (${shown}/${parts})" "${filter}" "${part_tests}")
  endforeach()
endforeach()

file(WRITE ${CTEST_FILE} "${script}")
