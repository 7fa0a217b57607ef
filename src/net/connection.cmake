# The connection manager and the seam on the real Socket.IO client.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Lobby.h ${CMAKE_CURRENT_LIST_DIR}/Lobby.cpp ${CMAKE_CURRENT_LIST_DIR}/LobbyReattach.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SioConnection.h ${CMAKE_CURRENT_LIST_DIR}/SioConnection.cpp
)
