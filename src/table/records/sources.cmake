# Records of the pushed table events and table acknowledgements, the event
# names the table screen subscribes, and the room filter.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HandRecords.h
    ${CMAKE_CURRENT_LIST_DIR}/SeatRecords.h
    ${CMAKE_CURRENT_LIST_DIR}/CardRecords.h
    ${CMAKE_CURRENT_LIST_DIR}/TournamentTableRecords.h
    ${CMAKE_CURRENT_LIST_DIR}/TableStateRecords.h
    ${CMAKE_CURRENT_LIST_DIR}/TableEvents.h
    ${CMAKE_CURRENT_LIST_DIR}/RoomFilter.h ${CMAKE_CURRENT_LIST_DIR}/RoomFilter.cpp
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
