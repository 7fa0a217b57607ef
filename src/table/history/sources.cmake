# The hand history screens: the list of the player's hands, a hand's detail,
# the table's previous-hand button, stars and the export.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CardRow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardRow.h
    ${CMAKE_CURRENT_LIST_DIR}/FullGameHistoryPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FullGameHistoryPanel.h
    ${CMAKE_CURRENT_LIST_DIR}/GameHandHistoryPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameHandHistoryPanel.h
    ${CMAKE_CURRENT_LIST_DIR}/HandExport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HandExport.h
    ${CMAKE_CURRENT_LIST_DIR}/HandStars.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HandStars.h
    ${CMAKE_CURRENT_LIST_DIR}/HistoryAnswers.h
    ${CMAKE_CURRENT_LIST_DIR}/HistoryDetailActions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HistoryDetailActions.h
    ${CMAKE_CURRENT_LIST_DIR}/HistoryRecords.h
    ${CMAKE_CURRENT_LIST_DIR}/HistorySamples.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HistorySamples.h
    ${CMAKE_CURRENT_LIST_DIR}/HistoryRows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HistoryRows.h
    ${CMAKE_CURRENT_LIST_DIR}/TableHistory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableHistory.h
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
