# Installs the built library into WORK/prefix, builds the example project
# against it with find_package(longarith 1.0), runs it and compares its output
# with expected.txt, which the README shows as the example and its output; then
# checks that a request for version 2.0 is refused.
# Arguments: BUILD_DIR, WORK, GENERATOR, CXX, CXX_FLAGS, LINKER_FLAGS.
set(prefix ${WORK}/prefix)

# The README shows the example and its output: they must be these files' (the
# example less its first line, which says where it comes from).
file(READ ${CMAKE_CURRENT_LIST_DIR}/../../README.md readme)
string(FIND "${readme}" "```cpp\n#include <iostream>" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.md: the example's code block is missing")
endif()
math(EXPR at "${at} + 7")
string(SUBSTRING "${readme}" ${at} -1 rest)
string(FIND "${rest}" "\n```\n\n```\n" end)
if(end EQUAL -1)
  message(FATAL_ERROR "README.md: the example's output block is missing")
endif()
math(EXPR end "${end} + 1")
string(SUBSTRING "${rest}" 0 ${end} readme_code)
math(EXPR end "${end} + 9")
string(SUBSTRING "${rest}" ${end} -1 rest)
string(FIND "${rest}" "```\n" end)
string(SUBSTRING "${rest}" 0 ${end} readme_output)
file(READ ${CMAKE_CURRENT_LIST_DIR}/example.cpp code)
string(FIND "${code}" "\n" first_line_end)
math(EXPR first_line_end "${first_line_end} + 1")
string(SUBSTRING "${code}" ${first_line_end} -1 code)
file(READ ${CMAKE_CURRENT_LIST_DIR}/expected.txt expected)
if(NOT readme_code STREQUAL code OR NOT readme_output STREQUAL expected)
  message(FATAL_ERROR "README.md's example or its output differs from tests/package/example.cpp "
    "(after its first line) or tests/package/expected.txt")
endif()
file(REMOVE_RECURSE ${WORK})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
if(NOT EXISTS ${prefix}/share/licenses/longarith/LICENSE)
  message(FATAL_ERROR "the licence is not installed")
endif()
set(configure ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_CXX_FLAGS=${CXX_FLAGS} -DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS})
run(${configure} -B ${WORK}/example)
run(${CMAKE_COMMAND} --build ${WORK}/example)

execute_process(COMMAND ${WORK}/example/example RESULT_VARIABLE status OUTPUT_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
  message(FATAL_ERROR "the example exited with ${status} and wrote\n${output}\nexpected\n${expected}")
endif()

execute_process(COMMAND ${configure} -B ${WORK}/too-new -DREQUIRED_VERSION=2.0
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
  message(FATAL_ERROR "find_package(longarith 2.0) was satisfied by this version")
endif()
