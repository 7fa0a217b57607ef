# The action bar of the table screen: the player's buttons, the raise slider
# and the quick amounts of one turn.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BetKeyboard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BetKeyboard.h
    ${CMAKE_CURRENT_LIST_DIR}/BetPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BetPanel.h
    ${CMAKE_CURRENT_LIST_DIR}/BetPanelKeys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BetPanelTapGuard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BettingLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BettingLog.h
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
