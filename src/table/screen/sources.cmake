# The table screen: its lifecycle, seating and the interface its parts use.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FlightSteps.h
    ${CMAKE_CURRENT_LIST_DIR}/GamePanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GamePanel.h
    ${CMAKE_CURRENT_LIST_DIR}/GamePanelBoardFlights.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GamePanelDealFlights.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GamePanelFlightLists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GamePanelHand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GamePanelLeaving.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GamePanelRejoin.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GamePanelSeats.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GamePanelSeatState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GamePanelSubscription.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GamePanelTournament.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GamePanelTurns.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GamePanelWinnerFlights.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HandPlaces.h
    ${CMAKE_CURRENT_LIST_DIR}/HoleCardFlights.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HoleCardFlights.h
    ${CMAKE_CURRENT_LIST_DIR}/TableAnnouncer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableAnnouncer.h
    ${CMAKE_CURRENT_LIST_DIR}/TableHost.h
    ${CMAKE_CURRENT_LIST_DIR}/TableLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableLayout.h
    ${CMAKE_CURRENT_LIST_DIR}/TableScreenTexts.h
    ${CMAKE_CURRENT_LIST_DIR}/TableSamples.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableSamples.h
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
