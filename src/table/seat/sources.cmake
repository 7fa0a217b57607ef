# The seat views of the table screen: the seat, its action label, bet
# marker and winner highlight, the card-slot layout and world positions.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ActionPlayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ActionPlayer.h
    ${CMAKE_CURRENT_LIST_DIR}/PokerPlayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PokerPlayer.h
    ${CMAKE_CURRENT_LIST_DIR}/PokerPlayerBetValue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PokerPlayerBetValue.h
    ${CMAKE_CURRENT_LIST_DIR}/PokerPlayerEvents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PokerPlayerRequests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SeatLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SeatLayout.h
    ${CMAKE_CURRENT_LIST_DIR}/SeatLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SeatLog.h
    ${CMAKE_CURRENT_LIST_DIR}/SeatSpeech.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SeatSpeech.h
    ${CMAKE_CURRENT_LIST_DIR}/WinnerPlayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WinnerPlayer.h
    ${CMAKE_CURRENT_LIST_DIR}/WorldPosition.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WorldPosition.h
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
