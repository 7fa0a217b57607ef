# The table's tournament parts: the blind clock and break texts, the break
# countdown and the results podium.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BreakTIme.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BreakTIme.h
    ${CMAKE_CURRENT_LIST_DIR}/TournamentClock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TournamentClock.h
    ${CMAKE_CURRENT_LIST_DIR}/TournamentWinnerPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TournamentWinnerPanel.h
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
