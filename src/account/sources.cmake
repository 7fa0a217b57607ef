# The account screens: login, registration and password recovery.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AccountLog.h ${CMAKE_CURRENT_LIST_DIR}/AccountLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AccountMessages.h
    ${CMAKE_CURRENT_LIST_DIR}/AccountValidation.h ${CMAKE_CURRENT_LIST_DIR}/AccountValidation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayerLoginResponse.h
    ${CMAKE_CURRENT_LIST_DIR}/LoginRegisterPanel.h ${CMAKE_CURRENT_LIST_DIR}/LoginRegisterPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoginPanel.h ${CMAKE_CURRENT_LIST_DIR}/LoginPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegisterPanel.h ${CMAKE_CURRENT_LIST_DIR}/RegisterPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/forgetPasswordPanel.h ${CMAKE_CURRENT_LIST_DIR}/forgetPasswordPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionRecovery.h ${CMAKE_CURRENT_LIST_DIR}/SessionRecovery.cpp
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
