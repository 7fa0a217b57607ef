# The tournament start invitation shown over every screen.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TournamentInvitation.h ${CMAKE_CURRENT_LIST_DIR}/TournamentInvitation.cpp
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
