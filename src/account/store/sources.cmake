# The chip store: the panel and its rows, the verification of purchases and
# the keeper of those not credited yet.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/IAPRecords.h
    ${CMAKE_CURRENT_LIST_DIR}/ChipStorePanel.h ${CMAKE_CURRENT_LIST_DIR}/ChipStorePanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IAPVerifier.h ${CMAKE_CURRENT_LIST_DIR}/IAPVerifier.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PendingPurchases.h ${CMAKE_CURRENT_LIST_DIR}/PendingPurchases.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreSamples.h ${CMAKE_CURRENT_LIST_DIR}/StoreSamples.cpp
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
