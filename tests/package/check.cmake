# Installs the built library into WORK/prefix, builds the example project
# against it with find_package(longarith 1.0), runs it and compares its output
# with expected.txt; then checks that a request for version 2.0 is refused.
# Arguments: BUILD_DIR, WORK, GENERATOR, CXX, CXX_FLAGS, LINKER_FLAGS.
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
set(configure ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_CXX_FLAGS=${CXX_FLAGS} -DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS})
run(${configure} -B ${WORK}/example)
run(${CMAKE_COMMAND} --build ${WORK}/example)

execute_process(COMMAND ${WORK}/example/example RESULT_VARIABLE status OUTPUT_VARIABLE output)
file(READ ${CMAKE_CURRENT_LIST_DIR}/expected.txt expected)
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
  message(FATAL_ERROR "the example exited with ${status} and wrote\n${output}\nexpected\n${expected}")
endif()

execute_process(COMMAND ${configure} -B ${WORK}/too-new -DREQUIRED_VERSION=2.0
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
  message(FATAL_ERROR "find_package(longarith 2.0) was satisfied by this version")
endif()
