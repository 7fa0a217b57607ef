import QtQuick

// A view that is loaded the first time it is wanted and kept from then on, so
// start-up compiles and draws only the first screen.
Loader {
    id: root

    required property url view
    required property var viewProperties
    required property bool wanted

    function load() {
        if (wanted && status === Loader.Null)
            setSource(view, viewProperties)
    }
    onWantedChanged: load()
    Component.onCompleted: load()
}
