# Fails unless `nm -D` of EXE lists every network service function below as
# defined.
find_program(NM_TOOL nm REQUIRED)
execute_process(COMMAND ${NM_TOOL} -D --defined-only ${EXE} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${EXE}")
endif()
foreach(name zpxNetServerA zpxNetServerW zpxNetConnectA zpxNetConnectW zpxNetListServerChannelsA
             zpxNetListServerChannelsW zpxNetListChannelsA zpxNetListChannelsW
             zpxNetGetServerConnectionData zpxNetGetServerStationConnIndex zpxNetCloseConnection
             zpxNetBroadcastDataA zpxNetBroadcastDataW zpxNetSendDataA zpxNetSendDataW)
  if(NOT symbols MATCHES " T ${name}\n")
    message(FATAL_ERROR "${name} is not exported")
  endif()
endforeach()
