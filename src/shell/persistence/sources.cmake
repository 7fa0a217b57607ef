# Local persistence: the saved-login file, its MS-NRBF codec and the platform stores.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CredentialStore.h
    ${CMAKE_CURRENT_LIST_DIR}/KeychainCredentialStore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeychainCredentialStore.h
    ${CMAKE_CURRENT_LIST_DIR}/LocalSaveData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalSaveData.h
    ${CMAKE_CURRENT_LIST_DIR}/LoginSaved.h
    ${CMAKE_CURRENT_LIST_DIR}/MemoryCredentialStore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MemoryCredentialStore.h
    ${CMAKE_CURRENT_LIST_DIR}/MemoryPreferenceStore.h
    ${CMAKE_CURRENT_LIST_DIR}/NrbfCodec.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NrbfCodec.h
    ${CMAKE_CURRENT_LIST_DIR}/PersistenceLog.h
    ${CMAKE_CURRENT_LIST_DIR}/PreferenceStore.h
    ${CMAKE_CURRENT_LIST_DIR}/SaveLoad.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveLoad.h
    ${CMAKE_CURRENT_LIST_DIR}/SettingsPreferenceStore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsPreferenceStore.h
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
