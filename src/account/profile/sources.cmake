# The account screen: its tabs, the profile, the avatar chooser and the two change panels.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ProfileTexts.h
    ${CMAKE_CURRENT_LIST_DIR}/ChangeAnswer.h
    ${CMAKE_CURRENT_LIST_DIR}/MyAccountPanel.h ${CMAKE_CURRENT_LIST_DIR}/MyAccountPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProfileScreenPanel.h ${CMAKE_CURRENT_LIST_DIR}/ProfileScreenPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SelectedAvatarPnel.h ${CMAKE_CURRENT_LIST_DIR}/SelectedAvatarPnel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChangePasswordPanel.h ${CMAKE_CURRENT_LIST_DIR}/ChangePasswordPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChangeUsernamePanel.h ${CMAKE_CURRENT_LIST_DIR}/ChangeUsernamePanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AccountSamples.h ${CMAKE_CURRENT_LIST_DIR}/AccountSamples.cpp
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
