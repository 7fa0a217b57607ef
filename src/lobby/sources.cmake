# Game selection, the lobby with its lists and filters, running games,
# tournament lists and the private-table password prompt.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LobbyRecords.h
    ${CMAKE_CURRENT_LIST_DIR}/Profile.h
    ${CMAKE_CURRENT_LIST_DIR}/LobbyLog.h
    ${CMAKE_CURRENT_LIST_DIR}/LobbyFilters.h ${CMAKE_CURRENT_LIST_DIR}/LobbyFilters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenAnswers.h ${CMAKE_CURRENT_LIST_DIR}/ScreenAnswers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableData.h ${CMAKE_CURRENT_LIST_DIR}/TableData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TournaryAllTableList.h ${CMAKE_CURRENT_LIST_DIR}/TournaryAllTableList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TournaryRegTableList.h ${CMAKE_CURRENT_LIST_DIR}/TournaryRegTableList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegistredTableData.h ${CMAKE_CURRENT_LIST_DIR}/RegistredTableData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrivateTablePasswordPopup.h ${CMAKE_CURRENT_LIST_DIR}/PrivateTablePasswordPopup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyTournaryPanel.h ${CMAKE_CURRENT_LIST_DIR}/MyTournaryPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameSelectionPanel.h ${CMAKE_CURRENT_LIST_DIR}/GameSelectionPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LobbyPanel.h
    ${CMAKE_CURRENT_LIST_DIR}/LobbySubScreens.cpp ${CMAKE_CURRENT_LIST_DIR}/LobbyPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LobbyLists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LobbyRunningGames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LobbySamples.h ${CMAKE_CURRENT_LIST_DIR}/LobbySamples.cpp
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
