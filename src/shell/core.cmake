# The shell's hub, its panels and the platform seams.
file(GLOB HOLDEM_SHELL_CORE CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/core/*.h ${CMAKE_CURRENT_LIST_DIR}/core/*.cpp
    ${CMAKE_CURRENT_LIST_DIR}/platform/*.h ${CMAKE_CURRENT_LIST_DIR}/platform/*.cpp)
target_sources(holdem_app PRIVATE ${HOLDEM_SHELL_CORE})
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR}/core ${CMAKE_CURRENT_LIST_DIR}/platform)
