# cmake -DSLIDEHAUL=EXE -DSCENARIO=FILE -P RunTwice.cmake
# Runs the scenario twice; fails unless both exit 0 with the same output.
foreach(run 1 2)
  execute_process(COMMAND ${SLIDEHAUL} scenario ${SCENARIO}
                  RESULT_VARIABLE status_${run} OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err_${run})
  if(NOT status_${run} EQUAL 0)
    message(FATAL_ERROR "run ${run} of ${SCENARIO} exited with ${status_${run}}\n${err_${run}}\n${out_${run}}")
  endif()
endforeach()
if(NOT out_1 STREQUAL out_2)
  message(FATAL_ERROR "two runs of ${SCENARIO} differ:\n--- first\n${out_1}\n--- second\n${out_2}")
endif()
message(STATUS "${out_1}")
