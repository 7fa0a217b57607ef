# The inspection channel: a loopback WebSocket that lets a script read the
# screens' model tree and act on it as a player would. Off unless the client
# is started with --inspect.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/InspectAccess.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InspectAccess.h
    ${CMAKE_CURRENT_LIST_DIR}/InspectActions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InspectActions.h
    ${CMAKE_CURRENT_LIST_DIR}/InspectChannel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InspectChannel.h
    ${CMAKE_CURRENT_LIST_DIR}/InspectLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InspectLog.h
    ${CMAKE_CURRENT_LIST_DIR}/InspectPath.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InspectPath.h
    ${CMAKE_CURRENT_LIST_DIR}/InspectProtocol.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InspectProtocol.h
    ${CMAKE_CURRENT_LIST_DIR}/InspectState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InspectState.h
)
