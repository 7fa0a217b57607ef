# The table chat and the show-cards offer: parts of the table screen that
# GamePanel owns and wires to its events and controls.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ChatLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChatLine.h
    ${CMAKE_CURRENT_LIST_DIR}/TableChat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableChat.h
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
