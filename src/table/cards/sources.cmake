# Card pictures with their flip, the big-cards view and the turning parts.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BigCardsData.h
    ${CMAKE_CURRENT_LIST_DIR}/BigcardPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BigcardPanel.h
    ${CMAKE_CURRENT_LIST_DIR}/CardBackPattern.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardBackPattern.h
    ${CMAKE_CURRENT_LIST_DIR}/CardsLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardsLog.h
    ${CMAKE_CURRENT_LIST_DIR}/PokerCard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PokerCard.h
    ${CMAKE_CURRENT_LIST_DIR}/Rotate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Rotate.h
    ${CMAKE_CURRENT_LIST_DIR}/RotateWheel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RotateWheel.h
    ${CMAKE_CURRENT_LIST_DIR}/WorldRotation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WorldRotation.h
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
