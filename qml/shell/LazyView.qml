import QtQuick

// A view that is loaded the first time it is wanted and kept from then on, so
// start-up compiles and draws only the first screen. Its properties follow
// viewProperties after the load as well (a setting shown by the view, such
// as the four-colour deck, changes while the view exists).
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
    onViewPropertiesChanged: {
        if (!item)
            return
        for (const key in viewProperties) {
            if (item[key] !== viewProperties[key])
                item[key] = viewProperties[key]
        }
    }
    Component.onCompleted: load()
}
