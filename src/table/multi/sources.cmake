# Multi-table play: the strip of mini tables, their pulse, and the action
# queue that takes the player to the table that needs them.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ActionQueue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ActionQueue.h
    ${CMAKE_CURRENT_LIST_DIR}/MiniTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MiniTable.h
    ${CMAKE_CURRENT_LIST_DIR}/MultiTableLog.h
    ${CMAKE_CURRENT_LIST_DIR}/MultiTableSamples.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MultiTableSamples.h
    ${CMAKE_CURRENT_LIST_DIR}/ScalePunch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScalePunch.h
    ${CMAKE_CURRENT_LIST_DIR}/TableManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableManager.h
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
