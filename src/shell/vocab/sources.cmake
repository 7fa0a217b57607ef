# The shared vocabulary: enumerations, card codes, text to enumeration, the
# current-table context and the image-set records.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Vocab.h
    ${CMAKE_CURRENT_LIST_DIR}/ToEnum.h ${CMAKE_CURRENT_LIST_DIR}/ToEnum.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardCode.h ${CMAKE_CURRENT_LIST_DIR}/CardCode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Constants.h ${CMAKE_CURRENT_LIST_DIR}/Constants.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AssetOfGame.h ${CMAKE_CURRENT_LIST_DIR}/AssetOfGame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UtilityVocabulary.cpp
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
