# The pre-action choices and the buy-in panel of the table screen.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BuyinPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BuyinPanel.h
    ${CMAKE_CURRENT_LIST_DIR}/PanelsLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanelsLog.h
    ${CMAKE_CURRENT_LIST_DIR}/PreBetButtonsPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreBetButtonsPanel.h
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
