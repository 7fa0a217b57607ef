# The sound module: the Qt Multimedia output as a shared module of its own,
# so the executable does not load Qt Multimedia's libraries before its first
# frame. It is written next to the executable (where SoundModule.cpp looks
# first) and needs nothing of the app but the AudioOutput interfaces.
qt_add_plugin(holdem_sound CLASS_NAME QtSoundModule)
target_sources(holdem_sound PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QtSoundModule.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtAudioOutput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtAudioOutput.h
)
target_include_directories(holdem_sound PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(holdem_sound PRIVATE Qt6::Core Qt6::Multimedia)
set_target_properties(holdem_sound PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/src/app
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
# Everything that links the app library (the client, the tests) may load it.
add_dependencies(holdem_app holdem_sound)
