# The account screens: login, registration and password recovery.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LoginRegisterPanel.h ${CMAKE_CURRENT_LIST_DIR}/LoginRegisterPanel.cpp
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
