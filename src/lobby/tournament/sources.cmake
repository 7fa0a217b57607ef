# The tournament details screen over the lobby and its four tabs.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TournamentRecords.h
    ${CMAKE_CURRENT_LIST_DIR}/TournamentDetailRows.h ${CMAKE_CURRENT_LIST_DIR}/TournamentDetailRows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TournamentTabPanels.h ${CMAKE_CURRENT_LIST_DIR}/TournamentTabPanels.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyTournaments.h ${CMAKE_CURRENT_LIST_DIR}/MyTournaments.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DetailsTournament.h ${CMAKE_CURRENT_LIST_DIR}/DetailsTournament.cpp
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
