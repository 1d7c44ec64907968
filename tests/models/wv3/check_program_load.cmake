# The real program loads the library through its model-library manager (its
# version report): the library binds every service it names and answers with
# its version, neither a debug build nor incompatible.
#   cmake -DEXE=zpxdemo -DLIB=Wv3.so -DWORK=folder -P check_program_load.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/request.ini" "[Versions]\nWv3=${LIB}\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${WORK}
          "${EXE}" /reportandquit "${WORK}/request.ini" "${WORK}/result.ini" /ini "${WORK}/settings"
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program ended with ${rc}: ${out}${err}")
endif()
file(READ "${WORK}/result.ini" result)
if(NOT result MATCHES "Result=1")
  message(FATAL_ERROR "the program did not read the request: ${result}")
endif()
if(NOT result MATCHES "Wv3=([0-9]+),0,0")
  message(FATAL_ERROR "the program reports no loaded Wv3: ${result}")
endif()
if(CMAKE_MATCH_1 EQUAL 0)
  message(FATAL_ERROR "Wv3 refused the program (version 0): ${result}${err}")
endif()
message(STATUS "Wv3 loaded by the program: version ${CMAKE_MATCH_1}")
