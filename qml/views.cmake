# The views of the app module: every .qml file below qml/, one folder per
# source folder. Each keeps its path below qml/ inside the module
# (qrc:/Holdem/qml/<folder>/<View>.qml).
file(GLOB_RECURSE HOLDEM_VIEW_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/*.qml)
list(SORT HOLDEM_VIEW_FILES)
set(HOLDEM_VIEW_PATHS)
foreach(view IN LISTS HOLDEM_VIEW_FILES)
    set(file ${CMAKE_CURRENT_LIST_DIR}/${view})
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS qml/${view})
    list(APPEND HOLDEM_VIEW_PATHS ${file})
endforeach()
qt_target_qml_sources(holdem_app QML_FILES ${HOLDEM_VIEW_PATHS})
