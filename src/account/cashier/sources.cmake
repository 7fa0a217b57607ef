# The cashier of cash accounts (deposit, withdrawal, chip transfer) and the purchase history.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CashierRecords.h
    ${CMAKE_CURRENT_LIST_DIR}/CashierTexts.h ${CMAKE_CURRENT_LIST_DIR}/CashierValidation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AddCashpanel.h ${CMAKE_CURRENT_LIST_DIR}/AddCashpanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/withdrawcashPanel.h ${CMAKE_CURRENT_LIST_DIR}/withdrawcashPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransferChipsPanel.h ${CMAKE_CURRENT_LIST_DIR}/TransferChipsPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PurchaseHistoryRows.h ${CMAKE_CURRENT_LIST_DIR}/PurchaseHistoryRows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PurchaseHistoryPanel.h ${CMAKE_CURRENT_LIST_DIR}/PurchaseHistoryPanel.cpp
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
