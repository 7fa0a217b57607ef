# The server connection: network seam, answer envelope and records, request emitter.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SocketLink.h
    ${CMAKE_CURRENT_LIST_DIR}/EventSubscriptions.h
    ${CMAKE_CURRENT_LIST_DIR}/SocketRouter.h
    ${CMAKE_CURRENT_LIST_DIR}/Reachability.h
    ${CMAKE_CURRENT_LIST_DIR}/NetLog.h ${CMAKE_CURRENT_LIST_DIR}/NetLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Decoded.h
    ${CMAKE_CURRENT_LIST_DIR}/Record.h
    ${CMAKE_CURRENT_LIST_DIR}/RecordCodec.h ${CMAKE_CURRENT_LIST_DIR}/RecordCodec.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Packet.h ${CMAKE_CURRENT_LIST_DIR}/Packet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PokerAPI.h
    ${CMAKE_CURRENT_LIST_DIR}/PokerEventResponse.h
    ${CMAKE_CURRENT_LIST_DIR}/ConnectionRecords.h
    ${CMAKE_CURRENT_LIST_DIR}/Answer.h
    ${CMAKE_CURRENT_LIST_DIR}/DecimalText.h ${CMAKE_CURRENT_LIST_DIR}/DecimalText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InAppProduct.h
    ${CMAKE_CURRENT_LIST_DIR}/SocketGamemanager.h ${CMAKE_CURRENT_LIST_DIR}/SocketGamemanager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SocketGamemanagerTable.cpp
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
