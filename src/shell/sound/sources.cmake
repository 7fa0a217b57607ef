# Sound effects, vibration and the settings screen (the platform's output is
# the sound module, module/). The effects are generated
# by scripts/make_sounds.py and shipped as resources under qrc:/sounds/.
target_sources(holdem_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AudioOutput.h
    ${CMAKE_CURRENT_LIST_DIR}/DeferredAudioOutput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeferredAudioOutput.h
    ${CMAKE_CURRENT_LIST_DIR}/DesktopVibrator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DesktopVibrator.h
    ${CMAKE_CURRENT_LIST_DIR}/PreferenceSwitch.h
    ${CMAKE_CURRENT_LIST_DIR}/RecordingAudioOutput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecordingAudioOutput.h
    ${CMAKE_CURRENT_LIST_DIR}/RecordingVibrator.h
    ${CMAKE_CURRENT_LIST_DIR}/SettingsPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsPanel.h
    ${CMAKE_CURRENT_LIST_DIR}/SoundLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundLog.h
    ${CMAKE_CURRENT_LIST_DIR}/SoundManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundManager.h
    ${CMAKE_CURRENT_LIST_DIR}/SoundModule.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundModule.h
    ${CMAKE_CURRENT_LIST_DIR}/SoundModuleInterface.h
    ${CMAKE_CURRENT_LIST_DIR}/SoundSource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundSource.h
    ${CMAKE_CURRENT_LIST_DIR}/Vibrator.h
)
target_include_directories(holdem_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# The platform's output lives in the sound module, loaded after the first
# frame; the build tree is the last place the loader looks (the tests run
# from their own folders).
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/SoundModule.cpp TARGET_DIRECTORY holdem_app
    PROPERTIES COMPILE_DEFINITIONS HOLDEM_SOUND_MODULE_BUILD_DIR="${CMAKE_BINARY_DIR}/src/app")
include(${CMAKE_CURRENT_LIST_DIR}/module/module.cmake)

set(holdem_sound_dir ${PROJECT_SOURCE_DIR}/assets/sounds)
set(holdem_sound_files)
foreach(effect Attention Bet call_raise Card_Dealt Check chips_moved_from_pot
        chips_moved_to_pot End_Break_Warning Fold newsnd17 Raise)
    list(APPEND holdem_sound_files ${holdem_sound_dir}/${effect}.wav)
endforeach()
qt_add_resources(holdem_app holdem_sounds
    PREFIX /sounds
    BASE ${holdem_sound_dir}
    FILES ${holdem_sound_files}
)
