# Push messages and the periodic balance refresh.
file(GLOB HOLDEM_SHELL_PUSH CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.h ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(holdem_app PRIVATE ${HOLDEM_SHELL_PUSH})
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
