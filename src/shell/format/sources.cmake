# Formatting and conversion helpers. UtilityMotion.cpp (the motions of
# Utility) is listed when it exists.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MyExtension.h ${CMAKE_CURRENT_LIST_DIR}/MyExtension.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FieldText.h
    ${CMAKE_CURRENT_LIST_DIR}/Utility.h ${CMAKE_CURRENT_LIST_DIR}/Utility.cpp
)
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/UtilityMotion.cpp)
    target_sources(holdem_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/UtilityMotion.cpp)
endif()
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# Re-run the configure step when a file is added here, so a new
# UtilityMotion.cpp is picked up.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR})
