# News and the player's statistics with the leaderboard.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/NewsRecords.h
    ${CMAKE_CURRENT_LIST_DIR}/NewsPanel.h ${CMAKE_CURRENT_LIST_DIR}/NewsPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StatisticsPanel.h ${CMAKE_CURRENT_LIST_DIR}/StatisticsPanel.cpp
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
